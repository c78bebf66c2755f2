#include "Provider/PlaybackURL.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

XtreamCredentials login(const QString &server, const QString &username = u"user"_s,
                           const QString &password = u"pass"_s)
{
    return {QUrl(server), username, password};
}

} // namespace

class PlaybackURLTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void makesStreamAddresses_data()
    {
        QTest::addColumn<XtreamCredentials>("credentials");
        QTest::addColumn<CatalogueKind>("kind");
        QTest::addColumn<QString>("providerID");
        QTest::addColumn<std::optional<QString>>("extension");
        QTest::addColumn<QString>("address");

        const std::optional<QString> none;
        QTest::newRow("live: query dropped, blank and slash escaped")
            << login(u"http://host:8080/player_api.php?username=a&password=b#top"_s, u"us er"_s, u"pa/ss"_s)
            << CatalogueKind::Live << u"1234"_s << none << u"http://host:8080/live/us%20er/pa%2Fss/1234.m3u8"_s;
        QTest::newRow("film: extension trimmed and lower-cased")
            << login(u"https://host/"_s) << CatalogueKind::Movie << u"77"_s << std::optional(u" .MP4"_s)
            << u"https://host/movie/user/pass/77.mp4"_s;
        QTest::newRow("episode without extension") << login(u"http://host"_s) << CatalogueKind::Series << u"9"_s
                                                   << none << u"http://host/series/user/pass/9.mkv"_s;
        QTest::newRow("extension of dots and blanks only")
            << login(u"http://host"_s) << CatalogueKind::Series << u"9"_s << std::optional(u" . . "_s)
            << u"http://host/series/user/pass/9.mkv"_s;
        QTest::newRow("any letter case of the API path")
            << login(u"http://host/portal/PLAYER_API.PHP"_s) << CatalogueKind::Live << u"1"_s << none
            << u"http://host/portal/live/user/pass/1.m3u8"_s;
        QTest::newRow("trailing slashes") << login(u"http://host/portal//"_s) << CatalogueKind::Live << u"1"_s << none
                                          << u"http://host/portal/live/user/pass/1.m3u8"_s;
        QTest::newRow("API path followed by a slash stays")
            << login(u"http://host/portal/player_api.php/"_s) << CatalogueKind::Live << u"1"_s << none
            << u"http://host/portal/player_api.php/live/user/pass/1.m3u8"_s;
        QTest::newRow("reserved characters never split the path")
            << login(u"http://host"_s, u"a/b?c#d%e f"_s, u"g@h:i+j&k=l"_s) << CatalogueKind::Live << u"x/y"_s << none
            << u"http://host/live/a%2Fb%3Fc%23d%25e%20f/g%40h%3Ai%2Bj%26k%3Dl/x%2Fy.m3u8"_s;
        QTest::newRow("unreserved characters stay")
            << login(u"http://host"_s, u"a-b.c_d~e"_s) << CatalogueKind::Live << u"1"_s << none
            << u"http://host/live/a-b.c_d~e/pass/1.m3u8"_s;
        QTest::newRow("letters of other scripts as UTF-8")
            << login(u"http://host"_s, u"José"_s, u"Пароль😀"_s) << CatalogueKind::Live << u"1"_s << none
            << u"http://host/live/Jos%C3%A9/%D0%9F%D0%B0%D1%80%D0%BE%D0%BB%D1%8C%F0%9F%98%80/1.m3u8"_s;
        QTest::newRow("a login in the server address is kept")
            << login(u"http://u:p@host:81/"_s) << CatalogueKind::Live << u"1"_s << none
            << u"http://u:p@host:81/live/user/pass/1.m3u8"_s;
        QTest::newRow("scheme in capitals") << login(u"HTTPS://Host"_s) << CatalogueKind::Live << u"1"_s << none
                                            << u"https://host/live/user/pass/1.m3u8"_s;
        QTest::newRow("ftp") << login(u"ftp://host"_s) << CatalogueKind::Live << u"1"_s << none << QString();
        QTest::newRow("no scheme") << login(u"host.example"_s) << CatalogueKind::Live << u"1"_s << none << QString();
        QTest::newRow("host and port without scheme")
            << login(u"host.example:8080"_s) << CatalogueKind::Live << u"1"_s << none << QString();
        QTest::newRow("no host") << login(u"http:///player_api.php"_s) << CatalogueKind::Live << u"1"_s << none
                                 << QString();
    }

    void makesStreamAddresses()
    {
        QFETCH(XtreamCredentials, credentials);
        QFETCH(CatalogueKind, kind);
        QFETCH(QString, providerID);
        QFETCH(std::optional<QString>, extension);
        QFETCH(QString, address);

        const std::optional<QUrl> url = PlaybackURL::make(credentials, providerID, kind, extension, u"m3u8"_s);
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), address);
    }

    void takesTheLiveFormatLiterally()
    {
        const auto url = PlaybackURL::make(login(u"http://host"_s), u"5"_s, CatalogueKind::Live, u" .MKV"_s, u"TS"_s);
        QCOMPARE(url->toString(QUrl::FullyEncoded), u"http://host/live/user/pass/5.TS"_s);
    }

    void checksServerAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        QTest::newRow("http") << u"http://host"_s << true;
        QTest::newRow("https with port, path, query and fragment") << u"https://host:8443/p/player_api.php?x=1#y"_s << true;
        QTest::newRow("blanks and line breaks around") << u"  http://host.example:8080/\n"_s << true;
        QTest::newRow("scheme in capitals") << u"HTTP://HOST"_s << true;
        QTest::newRow("ftp") << u"ftp://host"_s << false;
        QTest::newRow("no scheme") << u"host.example"_s << false;
        QTest::newRow("host and port without scheme") << u"host.example:8080"_s << false;
        QTest::newRow("no host") << u"http://"_s << false;
        QTest::newRow("user") << u"http://user@host"_s << false;
        QTest::newRow("user and password") << u"http://user:pass@host"_s << false;
        QTest::newRow("password only") << u"http://:pass@host"_s << false;
        QTest::newRow("empty login") << u"http://@host"_s << false;
        QTest::newRow("blank inside the host") << u"http://exa mple.com"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void checksServerAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);

        QCOMPARE(PlaybackURL::isValidServer(text), valid);
    }
};

QTEST_GUILESS_MAIN(PlaybackURLTest)
#include "tst_playbackurl.moc"
