#pragma once

#include "Engine.h"

#include <QStringList>

namespace kelvane {

// Where a connection file points: its postgresql://user:password@host:port/database address.
struct ServerAddress {
  QString host;  // a name, an address, or a socket folder (starting with '/')
  int port = 5432;
  QString database;
  QString user;
  QString password;
  QStringList settings;  // the address's settings as libpq takes them, "name='value'"
  int connectTimeoutS = 0;  // connect_timeout as the settings give it; 0 waits without limit
  QString shown;         // the address as messages name it: never with its password
};

// The address in the text of a connection file: its first line that is neither blank nor a '#'
// comment. Raises a RuntimeError when there is none or it is no postgresql:// address.
ServerAddress serverAddressOf(const QString& connectionFileText);
// The address in the connection file at the path. Raises a RuntimeError when the file cannot be
// read or holds no address.
ServerAddress serverAddressIn(const QString& connectionFilePath);
// The text with the password blanked out wherever a message repeated it, plain or encoded.
QString withoutPassword(QString text, const QString& password);
// The address as libpq's connection text, with the session options of a connection that only
// reads: for connections that do not go through Qt SQL.
QString readingConnectionInfo(const ServerAddress& address);
// Why the server at the address could not be reached, without the password.
RuntimeError connectionFailure(const ServerAddress& address, const QString& why, Retry retry = Retry::Never);

// Measurement databases on a PostgreSQL server that several stations share, named by a
// connection file (.kvconn). No message ever shows the address's password.
class PostgresEngine : public Engine {
 public:
  // A server that does not answer must not hang the window for long: the shortest wait libpq
  // keeps to (a stopped server refuses at once).
  static constexpr int kConnectTimeoutS = 2;

  QString name() const override { return QStringLiteral("PostgreSQL"); }
  QString driver() const override { return QStringLiteral("QPSQL"); }
  QString shownName(const QString& dataSource) const override;
  void open(QSqlDatabase& database, const QString& dataSource, std::chrono::milliseconds lockWait) const override;
  std::function<void()> interruptOf(const QSqlDatabase& database) const override;
  // The lock keeps every other writer out until the commit, readers not: two writers can never
  // read the same largest number.
  QStringList beginWriteStatements() const override {
    return {QStringLiteral("BEGIN"), QStringLiteral("LOCK TABLE GraphData IN SHARE ROW EXCLUSIVE MODE")};
  }
  // A server out of reach, shutting down, out of disk or locked by another writer: its SQLSTATE.
  Retry retryFor(const QSqlError& error) const override;
  std::unique_ptr<RowSource> rowSource(const QString& dataSource) const override;
};

}  // namespace kelvane
