/*
 * Emulates a device's admin actions on a ZTFaxTestServer by installing one handler for each
 * action. The handlers read and write the public maps and user list, so a test can set state
 * before the client runs and inspect it afterwards. Each reply begins with
 * <FEEDBACK>OK</FEEDBACK>, or with FEEDBACK ERROR and a reason, and the handlers capture this
 * object, which must outlive every connection that may call them.
 */
#include "support/FaxServer/ZTFaxTestServerAdmin.h"

#include "support/FaxServer/ZTFaxTestServer.h"

#include <QRegularExpression>

namespace {

// Uses the bare "&lt" and "&gt" forms with no semicolon, which unescape() reverses.
QString escape(QString value)
{
    return value.replace(QLatin1Char('<'), QLatin1String("&lt")).replace(QLatin1Char('>'), QLatin1String("&gt"));
}

// Follows QHash iteration order, so the tag order of a reply is not fixed, and repliesUnescaped
// sends values raw.
QString render(const QHash<QString, QString> &values, bool unescaped)
{
    QString text;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text += QStringLiteral("<%1>%2</%1>").arg(it.key(), unescaped ? it.value() : escape(it.value()));
    return text;
}

QHash<QString, QString> tagMap(const QString &text)
{
    QHash<QString, QString> map;
    // Values come back already unescaped, and a repeated tag keeps its last value.
    for (const auto &[tag, value] : ZTFaxTestServerAdmin::tags(text))
        map.insert(tag, value);
    // ACTION is dropped so that it is never stored as a setting or user field.
    map.remove(QStringLiteral("ACTION"));
    return map;
}

const QString kFaxTestServerAdminOK = QStringLiteral("<FEEDBACK>OK</FEEDBACK>");

QString refused(const QString &why)
{
    return QStringLiteral("<FEEDBACK>ERROR</FEEDBACK><ERROR>%1</ERROR>").arg(why);
}

} // namespace

ZTFaxTestServerAdmin::ZTFaxTestServerAdmin(ZTFaxTestServer &server)
    : m_server(server)
{
    // SVRID copies the server ID from the greeting at construction, so a later setGreetingValue
    // leaves it unchanged.
    information = {
        {QStringLiteral("SVRID"), server.greetingValue(QStringLiteral("SERVER_ID"))},
        {QStringLiteral("SWVER"), QStringLiteral("2.4.1")},
        {QStringLiteral("LINE_STAT"), QStringLiteral("LINE1:IDLE")},
    };
    faxSettings.insert(QStringLiteral("1"), {{QStringLiteral("COMPANY"), QStringLiteral("Front Desk")}});
    users.append({QStringLiteral("admin"), {{QStringLiteral("EXT_NUM"), QStringLiteral("801")},
                                            {QStringLiteral("PERMISSION"), QStringLiteral("63")}}});
    network = {{QStringLiteral("DHCPENABLE"), QStringLiteral("disable")}};

    using Connection = ZTFaxTestServerConnection;
    using Request = ZTFaxTestServerRequest;
    server.setHandler(QStringLiteral("GET_SVR_INFO"), [this](Connection &c, const Request &) {
        c.reply(kFaxTestServerAdminOK + render(information, repliesUnescaped));
    });
    server.setHandler(QStringLiteral("GET_FAX_SETTING"), [this](Connection &c, const Request &r) {
        // r.value() gives the raw text, so the line number is unescaped here.
        const QString line = unescape(r.value(QStringLiteral("LINE_NUM")));
        if (!faxSettings.contains(line))
            return c.reply(refused(QStringLiteral("No such line")));
        c.reply(kFaxTestServerAdminOK + render(faxSettings.value(line), repliesUnescaped));
    });
    server.setHandler(QStringLiteral("SET_FAX_SETTING"), [this](Connection &c, const Request &r) {
        const QHash<QString, QString> values = tagMap(r.text);
        const QString line = values.value(QStringLiteral("LINE_NUM"));
        if (!faxSettings.contains(line))
            return c.reply(refused(QStringLiteral("No such line")));
        // The line's settings are replaced as a whole, LINE_NUM included, and only lines that
        // already exist can be set.
        faxSettings.insert(line, values);
        c.reply(kFaxTestServerAdminOK);
    });
    server.setHandler(QStringLiteral("GET_USER_LIST"), [this](Connection &c, const Request &) {
        QStringList names;
        for (const User &u : users)
            names.append(u.name);
        c.reply(kFaxTestServerAdminOK
                + QStringLiteral("<USER_LIST>%1</USER_LIST>").arg(escape(names.join(QLatin1Char(',')))));
    });
    server.setHandler(QStringLiteral("GET_USER_INFO"), [this](Connection &c, const Request &r) {
        // The user name is unescaped before the lookup.
        const User *u = user(unescape(r.value(QStringLiteral("USER_NAME"))));
        if (!u)
            return c.reply(refused(QStringLiteral("User not found!")));
        QHash<QString, QString> shown = u->fields;
        // Passwords are stored, but they never appear in GET_USER_INFO replies.
        shown.remove(QStringLiteral("USER_PWD"));
        shown.remove(QStringLiteral("SMTP_PWD"));
        c.reply(kFaxTestServerAdminOK + render(shown, repliesUnescaped));
    });
    server.setHandler(QStringLiteral("ADD_USER"), [this, &server](Connection &c, const Request &r) {
        QHash<QString, QString> values = tagMap(r.text);
        const QString name = values.take(QStringLiteral("USER_NAME"));
        // An empty name gets the same refusal as a duplicate.
        if (name.isEmpty() || user(name))
            return c.reply(refused(QStringLiteral("User exists!")));
        users.append({name, values});
        // The new user can log in with USER_PWD as the stored digest, and the account's extension
        // and permission are the Account defaults, not the request's fields.
        server.addAccount({name, values.value(QStringLiteral("USER_PWD"))});
        c.reply(kFaxTestServerAdminOK);
    });
    server.setHandler(QStringLiteral("MODIFY_USER"), [this, &server](Connection &c, const Request &r) {
        QHash<QString, QString> values = tagMap(r.text);
        // USER_NAME is taken out of the values, so it is not copied into the fields.
        User *u = user(values.take(QStringLiteral("USER_NAME")));
        if (!u)
            return c.reply(refused(QStringLiteral("User not found!")));
        // Fields are merged, so fields missing from the request keep their old values.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            u->fields.insert(it.key(), it.value());
        if (values.contains(QStringLiteral("USER_PWD")))
            server.addAccount({u->name, values.value(QStringLiteral("USER_PWD"))});
        c.reply(kFaxTestServerAdminOK);
    });
    server.setHandler(QStringLiteral("DELETE_USER"), [this](Connection &c, const Request &r) {
        const QString name = unescape(r.value(QStringLiteral("USER_NAME")));
        // The admin user can never be deleted.
        if (name == QLatin1String("admin") || !user(name))
            return c.reply(refused(QStringLiteral("Cannot delete user!")));
        // Only this list changes, while the login account registered with the server stays as it
        // was.
        users.removeIf([&](const User &u) { return u.name == name; });
        c.reply(kFaxTestServerAdminOK);
    });
    server.setHandler(QStringLiteral("GET_PUB_SMTP_SETTING"), [this](Connection &c, const Request &) {
        QHash<QString, QString> shown = smtp;
        shown.remove(QStringLiteral("SMTP_PWD"));
        c.reply(kFaxTestServerAdminOK + render(shown, repliesUnescaped));
    });
    server.setHandler(QStringLiteral("SET_PUB_SMTP_SETTING"), [this](Connection &c, const Request &r) {
        const QHash<QString, QString> values = tagMap(r.text);
        // Settings are merged, so a setting missing from the request keeps its old value.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            smtp.insert(it.key(), it.value());
        c.reply(kFaxTestServerAdminOK);
    });
    server.setHandler(QStringLiteral("GET_NETWORK_SETTING"), [this](Connection &c, const Request &) {
        c.reply(kFaxTestServerAdminOK + render(network, repliesUnescaped));
    });
    server.setHandler(QStringLiteral("NETWORK_SETTING"), [this, &server](Connection &c, const Request &r) {
        const QHash<QString, QString> values = tagMap(r.text);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            network.insert(it.key(), it.value());
        const bool dhcp = values.value(QStringLiteral("DHCPENABLE")) == QLatin1String("enable");
        // The reported address is chosen in order: newIP when set, then the server's own address
        // under DHCP, then the IP that was requested.
        const QString address = !newIP.isNull() ? newIP
                                : dhcp          ? server.address().toString()
                                                : values.value(QStringLiteral("IP"));
        c.reply(kFaxTestServerAdminOK
                + QStringLiteral("<NEW_IP>%1</NEW_IP><VERIFY>%2</VERIFY><VERIFY_WAIT>%3</VERIFY_WAIT>")
                      .arg(escape(address), values.value(QStringLiteral("VERIFY")), verifyWait));
    });
    server.setHandler(QStringLiteral("GET_TIME_SETTING"), [this](Connection &c, const Request &) {
        c.reply(kFaxTestServerAdminOK + render(clock, repliesUnescaped));
    });
    server.setHandler(QStringLiteral("SET_TIME_SETTING"), [this](Connection &c, const Request &r) {
        // The clock settings are replaced as a whole, not merged.
        clock = tagMap(r.text);
        c.reply(kFaxTestServerAdminOK);
    });
}

ZTFaxTestServerAdmin::Tags ZTFaxTestServerAdmin::tags(const QString &text)
{
    // The match is non-greedy and the backreference keeps each tag paired with its own closing
    // tag, so "<X><Y>1</Y></X>" gives one entry, X, whose value is "<Y>1</Y>".
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z0-9_]+)>(.*?)</\\1>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    Tags found;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // "<USER_NAME>a&ltb</USER_NAME>" gives the pair USER_NAME and "a<b".
        found.append({match.captured(1), unescape(match.captured(2))});
    }
    return found;
}

QString ZTFaxTestServerAdmin::unescape(const QString &value)
{
    QString text = value;
    return text.replace(QLatin1String("&lt"), QLatin1String("<")).replace(QLatin1String("&gt"), QLatin1String(">"));
}

ZTFaxTestServerAdmin::User *ZTFaxTestServerAdmin::user(const QString &name)
{
    // Returns the first match as a pointer into users, and any append or removal invalidates that
    // pointer.
    for (User &u : users) {
        if (u.name == name)
            return &u;
    }
    return nullptr;
}
