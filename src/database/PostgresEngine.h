#pragma once

#include "Engine.h"

#include <QStringList>

namespace kelvane {

// Where a connection file points: its postgresql://user:password@host:port/database address. The
// password is taken out of the line before anything else is read from it.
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
// The address as libpq's connection text, with the session options of a connection that only
// reads: for connections that do not go through Qt SQL.
QString readingConnectionInfo(const ServerAddress& address);
// The statement a session runs once connected, for the server's version (as PQserverVersion gives
// it): from version 14 on, the server looks every second whether the program is still there, so
// that a statement of a connection the program abandoned ends soon. Older servers know no such
// setting and end a connection that names it: nothing for them.
QByteArray connectionCheckSetting(int serverVersion);
// Why the server at the address could not be reached, as the server or libpq says it: neither
// ever repeats the password.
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
  // read the same largest number. A role that may only read and append cannot take it itself: it
  // takes it through the table owner's function graphdata_write_lock() where there is one (README).
  QStringList beginWriteStatements() const override {
    return {QStringLiteral("BEGIN"),
            QStringLiteral("DO $$BEGIN IF to_regprocedure('graphdata_write_lock()') IS NULL THEN "
                           "LOCK TABLE GraphData IN SHARE ROW EXCLUSIVE MODE; ELSE PERFORM graphdata_write_lock(); END IF; END$$")};
  }
  // A server out of reach, shutting down, out of disk or locked by another writer: its SQLSTATE.
  Retry retryFor(const QSqlError& error) const override;
  std::unique_ptr<RowSource> rowSource(const QString& dataSource) const override;
};

}  // namespace kelvane
