#include "PostgresEngine.h"

#include "ConnectionString.h"
#include "PostgresGuards.h"
#include "PostgresRows.h"
#include "state/RuntimeError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

#include <libpq-fe.h>
#include <memory>

namespace kelvane {

namespace {

const QString kExpected = QStringLiteral("postgresql://user:password@host:port/database");
// Stands in for a socket folder while QUrl reads the rest: it takes no '/' in a host.
const QString kSocketStandIn = QStringLiteral("socket-folder.invalid");
// A connection file is a line or two; anything much longer is no connection file.
constexpr qint64 kMaxFileSize = 64 * 1024;

RuntimeError malformed(const QString& why) {
  return postgresError(QStringLiteral("The connection file holds no valid address (%1): %2").arg(kExpected, why));
}

// libpq's settings: a value in quotes, its quotes and backslashes escaped.
QString quotedSetting(const QString& name, const QString& value) {
  QString quoted = value;
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QStringLiteral("%1='%2'").arg(name, quoted);
}

// QPSQL turns every ';' in its options into a space, so a value there cannot hold one.
QString setting(const QString& name, const QString& value) {
  if (value.contains(QLatin1Char(';'))) throw malformed(QStringLiteral("setting %1 holds a ';'").arg(name));
  return quotedSetting(name, value);
}

// Behind the operator's query's own transaction, a second guard for connections that only read;
// their dates come as Qt SQL asks for them. A writer waits up to lockWait for another's lock.
QString sessionOptions(bool readOnly, std::chrono::milliseconds lockWait = {}) {
  return setting(QStringLiteral("options"), readOnly ? QStringLiteral("-c default_transaction_read_only=on -c datestyle=ISO")
                                                     : QStringLiteral("-c lock_timeout=%1").arg(lockWait.count()));
}

// A server or network that goes away without a word is noticed within about half a minute, also
// while the program waits for an answer: TCP keep-alives, and a limit on unacknowledged data.
const QStringList kKeepAlive{QStringLiteral("keepalives=1"), QStringLiteral("keepalives_idle=10"),
                             QStringLiteral("keepalives_interval=5"), QStringLiteral("keepalives_count=3"),
                             QStringLiteral("tcp_user_timeout=20000")};

bool isSettingName(const QString& name) {
  static const QStringList names{QStringLiteral("connect_timeout"), QStringLiteral("sslmode"),
                                 QStringLiteral("sslrootcert"),     QStringLiteral("sslcert"),
                                 QStringLiteral("sslkey"),          QStringLiteral("application_name")};
  return names.contains(name);
}

QString addressLine(const QString& text) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#'))) return trimmed;
  }
  return {};
}

PGconn* connectionOf(const QSqlDriver* driver) {
  if (!driver) return nullptr;
  const QVariant handle = driver->handle();
  if (!handle.isValid()) return nullptr;
  if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0) return nullptr;
  return *static_cast<PGconn* const*>(handle.constData());
}

}  // namespace

ServerAddress serverAddressOf(const QString& connectionFileText) {
  auto [line, password] = withoutPassword(addressLine(connectionFileText));
  if (line.isEmpty()) throw postgresError(QStringLiteral("The connection file holds no address (%1)").arg(kExpected));

  ServerAddress address;
  address.password = QUrl::fromPercentEncoding(password.toUtf8());
  // A socket folder as the host, written %2F...: QUrl refuses a '/' in a host, even encoded.
  static const QRegularExpression socketHost(QStringLiteral("^([a-z]+://(?:[^@/]*@)?)(%2F[^:/?#]*)(.*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch socket = socketHost.match(line);
  QString socketFolder;
  if (socket.hasMatch()) {
    socketFolder = socket.captured(2);
    line = socket.captured(1) + kSocketStandIn + socket.captured(3);
  }

  const QUrl url(line, QUrl::StrictMode);
  if (!url.isValid()) throw malformed(QStringLiteral("it cannot be read as an address"));
  if (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))
    throw malformed(QStringLiteral("it does not start with postgresql://"));
  address.host = socketFolder.isEmpty() ? url.host(QUrl::FullyDecoded) : QUrl::fromPercentEncoding(socketFolder.toLatin1());
  address.port = url.port(5432);
  address.database = url.path(QUrl::FullyDecoded).mid(1);
  address.user = url.userName(QUrl::FullyDecoded);
  address.shown = url.toString();
  if (!socketFolder.isEmpty()) address.shown.replace(kSocketStandIn, socketFolder);

  bool timeoutGiven = false;
  for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (name == QLatin1String("host")) {
      address.host = value;
    } else if (isSettingName(name)) {
      address.settings.append(setting(name, value));
      if (name == QLatin1String("connect_timeout")) {
        timeoutGiven = true;
        address.connectTimeoutS = value.toInt();
      }
    } else {
      throw malformed(QStringLiteral("unknown setting %1").arg(name));
    }
  }
  if (!timeoutGiven) {
    address.settings.append(setting(QStringLiteral("connect_timeout"), QString::number(PostgresEngine::kConnectTimeoutS)));
    address.connectTimeoutS = PostgresEngine::kConnectTimeoutS;
  }
  if (address.host.isEmpty()) throw malformed(QStringLiteral("it names no host"));
  if (address.database.isEmpty() || address.database.contains(QLatin1Char('/')))
    throw malformed(QStringLiteral("it names no database"));
  return address;
}

ServerAddress serverAddressIn(const QString& connectionFilePath) {
  QFile file(connectionFilePath);
  // A connection file on a share that is out of reach comes back with the share.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw postgresError(QStringLiteral("Cannot read the connection file: %1").arg(file.errorString()), Retry::Later);
  return serverAddressOf(QString::fromUtf8(file.read(kMaxFileSize)));
}

QString readingConnectionInfo(const ServerAddress& address) {
  const QStringList settings{quotedSetting(QStringLiteral("host"), address.host),
                             quotedSetting(QStringLiteral("port"), QString::number(address.port)),
                             quotedSetting(QStringLiteral("dbname"), address.database),
                             quotedSetting(QStringLiteral("user"), address.user),
                             quotedSetting(QStringLiteral("password"), address.password),
                             quotedSetting(QStringLiteral("client_encoding"), QStringLiteral("UTF8"))};
  return (settings + address.settings + kKeepAlive + QStringList{sessionOptions(true)}).join(QLatin1Char(' '));
}

QByteArray connectionCheckSetting(int serverVersion) {
  return serverVersion >= 140000 ? QByteArrayLiteral("SET client_connection_check_interval = 1000") : QByteArray();
}

RuntimeError connectionFailure(const ServerAddress& address, const QString& why, Retry retry) {
  return postgresError(QStringLiteral("Cannot connect to %1: %2").arg(address.shown, why), retry);
}

QString PostgresEngine::shownName(const QString& dataSource) const {
  try {
    return serverAddressIn(dataSource).shown;
  } catch (const RuntimeError&) {
    return dataSource;  // opening says what is wrong with the file
  }
}

void PostgresEngine::open(QSqlDatabase& database, const QString& dataSource, std::chrono::milliseconds lockWait) const {
  const ServerAddress address = serverAddressIn(dataSource);

  database.setHostName(address.host);
  database.setPort(address.port);
  database.setDatabaseName(address.database);
  database.setUserName(address.user);
  database.setPassword(address.password);
  database.setConnectOptions((address.settings + kKeepAlive + QStringList{sessionOptions(false, lockWait)}).join(QLatin1Char(';')));
  // Whatever the server says, it may let the station in later: a server restarted or back in
  // reach, a role given the right to log in, a password or a database set up.
  if (!database.open()) throw connectionFailure(address, database.lastError().text(), Retry::Later);
  PGconn* connection = connectionOf(database.driver());
  if (!connection) throw postgresError(QStringLiteral("No PostgreSQL connection handle"));
  const QByteArray check = connectionCheckSetting(PQserverVersion(connection));
  QSqlQuery session(database);
  if (!check.isEmpty() && !session.exec(QString::fromLatin1(check)))
    throw connectionFailure(address, session.lastError().text(), Retry::Later);
}

Retry PostgresEngine::retryFor(const QSqlError& error) const {
  const QString state = error.nativeErrorCode();
  // No SQLSTATE: the client lost the connection on the way.
  if (state.isEmpty()) return Retry::Later;
  static const QStringList passing{
      QStringLiteral("08"),     // connection exception
      QStringLiteral("53"),     // insufficient resources: disk full, out of memory, too many connections
      QStringLiteral("55P03"),  // lock not available
      QStringLiteral("57P01"), QStringLiteral("57P02"), QStringLiteral("57P03"),  // shutdown, cannot connect now
      QStringLiteral("58030"),  // I/O error
      QStringLiteral("40001"), QStringLiteral("40P01"),  // serialization failure, deadlock
  };
  for (const QString& prefix : passing)
    if (state.startsWith(prefix)) return Retry::Later;
  return Retry::Never;
}

std::function<void()> PostgresEngine::interruptOf(const QSqlDatabase& database) const {
  PGconn* connection = connectionOf(database.driver());
  auto interrupt = std::make_shared<const SocketInterrupt>(connection ? PQsocket(connection) : -1);
  return [interrupt] { (*interrupt)(); };
}

std::unique_ptr<RowSource> PostgresEngine::rowSource(const QString& dataSource) const {
  return std::make_unique<PostgresRowSource>(dataSource);
}

}  // namespace kelvane
