#include "support/EntryFixture.h"
#include "support/MeasurementDatabase.h"

#include "database/Connection.h"
#include "database/ConnectionString.h"
#include "database/PostgresEngine.h"
#include "database/RecentRecords.h"
#include "database/Recordset.h"
#include "shell/TextResources.h"
#include "state/RuntimeError.h"

#include <QtTest>

using namespace kelvane;
using namespace kelvane::testing;

// What only a shared PostgreSQL database has: connection files, passwords, a server far away.
class PostgresDatabaseTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void connectionFileNamesTheServer_data();
  void connectionFileNamesTheServer();
  void malformedConnectionFileIsRefused_data();
  void malformedConnectionFileIsRefused();
  void failingConnectionNeverShowsThePassword_data();
  void failingConnectionNeverShowsThePassword();
  void engineFollowsTheFileName_data();
  void engineFollowsTheFileName();
  void queryRowsOutliveItsTransaction();
  void queryConnectionStaysReadOnly();

 private:
  MeasurementDatabases databases_;
};

namespace {

const QString kPassword = QString::fromLatin1(PostgresServer::kPassword);

// The description of the error that opening and reading GraphData raises; empty when none.
QString openingError(const QString& dataSource) {
  try {
    Connection connection;
    connection.Open(ConnectionString(dataSource));
    Recordset rows;
    rows.Open("SELECT * FROM GraphData", connection);
  } catch (const RuntimeError& error) {
    return error.source() + "-->" + error.description();
  }
  return {};
}

void verifyNoPassword(const QString& text, const QString& password) {
  QVERIFY2(!text.contains(password), qPrintable(text));
  QVERIFY2(!text.contains(QString::fromLatin1(QUrl::toPercentEncoding(password))), qPrintable(text));
}

}  // namespace

void PostgresDatabaseTest::initTestCase() { QVERIFY2(databases_.start(), qPrintable(databases_.errorText())); }

void PostgresDatabaseTest::connectionFileNamesTheServer_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("host");
  QTest::addColumn<int>("port");
  QTest::addColumn<QString>("database");
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QStringList>("settings");
  const QStringList defaults{"connect_timeout='10'"};
  QTest::newRow("full address")
      << "postgresql://kv:secret@db.plant:5433/leaks" << "db.plant" << 5433 << "leaks" << "kv" << "secret"
      << "postgresql://kv@db.plant:5433/leaks" << defaults;
  QTest::newRow("default port") << "postgresql://kv:secret@10.0.0.7/leaks" << "10.0.0.7" << 5432 << "leaks" << "kv"
                                << "secret" << "postgresql://kv@10.0.0.7/leaks" << defaults;
  QTest::newRow("percent-encoded password and database")
      << "postgresql://kv:p%40ss%3Aw%2Frd%25@h/my%20leaks" << "h" << 5432 << "my leaks" << "kv" << "p@ss:w/rd%"
      << "postgresql://kv@h/my leaks" << defaults;
  QTest::newRow("comments and blank lines first")
      << "# station 4\n\n   \n  postgresql://kv:secret@h/leaks  \n# old: postgresql://x@y/z\n" << "h" << 5432
      << "leaks" << "kv" << "secret" << "postgresql://kv@h/leaks" << defaults;
  QTest::newRow("Windows line ends") << "# shared\r\npostgresql://kv:secret@h/leaks\r\n" << "h" << 5432 << "leaks"
                                     << "kv" << "secret" << "postgresql://kv@h/leaks" << defaults;
  QTest::newRow("short scheme") << "postgres://kv@h/leaks" << "h" << 5432 << "leaks" << "kv" << ""
                                << "postgres://kv@h/leaks" << defaults;
  QTest::newRow("settings") << "postgresql://kv:secret@h/leaks?sslmode=require&connect_timeout=3" << "h" << 5432
                            << "leaks" << "kv" << "secret" << "postgresql://kv@h/leaks?sslmode=require&connect_timeout=3"
                            << QStringList{"sslmode='require'", "connect_timeout='3'"};
  QTest::newRow("a quote in a setting") << "postgresql://kv@h/leaks?application_name=it%27s" << "h" << 5432 << "leaks"
                                        << "kv" << "" << "postgresql://kv@h/leaks?application_name=it%27s"
                                        << QStringList{"application_name='it\\'s'", "connect_timeout='10'"};
  QTest::newRow("socket folder as host") << "postgresql://kv@%2Fvar%2Frun%2Fpostgresql:5433/leaks"
                                         << "/var/run/postgresql" << 5433 << "leaks" << "kv" << ""
                                         << "postgresql://kv@%2Fvar%2Frun%2Fpostgresql:5433/leaks" << defaults;
  QTest::newRow("socket folder as setting") << "postgresql://kv@/leaks?host=/tmp/pg" << "/tmp/pg" << 5432 << "leaks"
                                            << "kv" << "" << "postgresql://kv@/leaks?host=/tmp/pg" << defaults;
}

void PostgresDatabaseTest::connectionFileNamesTheServer() {
  QFETCH(QString, text);
  QFETCH(QString, host);
  QFETCH(int, port);
  QFETCH(QString, database);
  QFETCH(QString, user);
  QFETCH(QString, password);
  QFETCH(QString, shown);
  QFETCH(QStringList, settings);
  const ServerAddress address = serverAddressOf(text);
  QCOMPARE(address.host, host);
  QCOMPARE(address.port, port);
  QCOMPARE(address.database, database);
  QCOMPARE(address.user, user);
  QCOMPARE(address.password, password);
  QCOMPARE(address.shown, shown);
  QCOMPARE(address.settings, settings);
}

void PostgresDatabaseTest::malformedConnectionFileIsRefused_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("reason");
  QTest::newRow("empty file") << "" << "no address";
  QTest::newRow("comments only") << "# postgresql://kv:secret@h/leaks\n\n" << "no address";
  QTest::newRow("not an address") << "kv secret h leaks" << "postgresql://";
  QTest::newRow("another scheme") << "mysql://kv:secret@h/leaks" << "postgresql://";
  QTest::newRow("a SQLite file name") << "/data/m.db" << "postgresql://";
  QTest::newRow("port no number") << "postgresql://kv:secret@h:port/leaks" << "cannot be read";
  QTest::newRow("space in the password") << "postgresql://kv:sec ret@h/leaks" << "cannot be read";
  QTest::newRow("no database") << "postgresql://kv:secret@h" << "no database";
  QTest::newRow("no host") << "postgresql://kv:secret@/leaks" << "no host";
  QTest::newRow("unknown setting") << "postgresql://kv@h/leaks?pool=4" << "unknown setting pool";
  QTest::newRow("password as a setting") << "postgresql://kv@h/leaks?password=secret" << "unknown setting";
  QTest::newRow("a ';' in a setting") << "postgresql://kv:secret@h/leaks?application_name=a;b" << "';'";
}

void PostgresDatabaseTest::malformedConnectionFileIsRefused() {
  QFETCH(QString, text);
  QFETCH(QString, reason);
  try {
    serverAddressOf(text);
    QFAIL("taken");
  } catch (const RuntimeError& error) {
    QCOMPARE(error.number(), ErrorNumber::DatabaseEngine);
    QCOMPARE(error.source(), QStringLiteral("PostgreSQL"));
    QVERIFY2(error.description().contains(reason), qPrintable(error.description()));
    verifyNoPassword(error.description(), "secret");
  }
}

void PostgresDatabaseTest::failingConnectionNeverShowsThePassword_data() {
  QTest::addColumn<QString>("address");  // of the test server, %1 its port
  QTest::addColumn<QString>("reason");
  const QString password = QString::fromLatin1(QUrl::toPercentEncoding(kPassword));
  QTest::newRow("wrong password") << "postgresql://station:Wr0ng%40pass@127.0.0.1:%1/measurements"
                                  << "password authentication failed";
  QTest::newRow("unknown user") << "postgresql://nobody:" + password + "@127.0.0.1:%1/measurements"
                                << "password authentication failed";
  QTest::newRow("unknown database") << "postgresql://station:" + password + "@127.0.0.1:%1/nothing"
                                    << "does not exist";
  QTest::newRow("no server on the port") << "postgresql://station:" + password + "@127.0.0.1:1/measurements"
                                         << "Connection refused";
  QTest::newRow("unknown host") << "postgresql://station:" + password + "@no-such-host.invalid:%1/measurements"
                                << "no-such-host.invalid";
  QTest::newRow("malformed address") << "postgresql://station:" + password + "@127.0.0.1:port/measurements"
                                     << "cannot be read";
  QTest::newRow("no connection file") << "" << "Cannot read the connection file";
}

void PostgresDatabaseTest::failingConnectionNeverShowsThePassword() {
  QFETCH(QString, address);
  QFETCH(QString, reason);
  EntryFixture f;
  const QString file = address.isEmpty()
                           ? f.path("missing.kvconn")
                           : PostgresServer::writeConnectionFile(f.folder.path(), address.arg(databases_.server().port()));
  const QString wrongPassword = "Wr0ng@pass";

  const QString description = openingError(file);
  QVERIFY2(description.startsWith("PostgreSQL-->"), qPrintable(description));
  QVERIFY2(description.contains(reason), qPrintable(description));
  QVERIFY2(!description.contains("PROVIDER=") && !description.contains("Data Source="), qPrintable(description));
  verifyNoPassword(description, kPassword);
  verifyNoPassword(description, wrongPassword);

  // Nor in the boxes an operator sees.
  f.state.DatabasePath = file;
  f.press("2.5");
  btnSPRT_Click(f.program);
  QCOMPARE(f.test.messages.shown.size(), 3);
  QVERIFY(f.test.messages.shown[0].text.contains(LoadResString(TextId::NotStored).section('%', 0, 0)));
  for (const RecordedMessages::Shown& box : f.test.messages.shown) {
    verifyNoPassword(box.text, kPassword);
    verifyNoPassword(box.text, wrongPassword);
  }
}

void PostgresDatabaseTest::engineFollowsTheFileName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("source");
  QTest::newRow("connection file") << "station.kvconn" << "PostgreSQL";
  QTest::newRow("upper-case extension") << "STATION.KVCONN" << "PostgreSQL";
  QTest::newRow("SQLite file") << "station.db" << "SQLite";
  QTest::newRow("no extension") << "station" << "SQLite";
  QTest::newRow("kvconn not at the end") << "station.kvconn.db" << "SQLite";
}

void PostgresDatabaseTest::engineFollowsTheFileName() {
  QFETCH(QString, name);
  QFETCH(QString, source);
  QTemporaryDir folder;
  QCOMPARE(openingError(folder.filePath(name)).section("-->", 0, 0), source);
}

void PostgresDatabaseTest::queryRowsOutliveItsTransaction() {
  QTemporaryDir folder;
  std::unique_ptr<MeasurementDatabase> database = databases_.make(EngineKind::Postgres, folder.path());
  database->withGraphData().run("INSERT INTO GraphData SELECT '05/12/2010', '14:08:45', n, n FROM generate_series(1, 5000) n");
  Connection connection;
  connection.Mode = adModeRead;
  connection.Open(ConnectionString(database->dataSource()));
  Recordset rows;
  rows.Open("SELECT number, Data FROM GraphData ORDER BY number", connection);
  QCOMPARE(rows.RecordCount(), 5000);
  rows.Move(4999);
  QCOMPARE(rows.Fields("Data").toDouble(), 5000.0);
  // The connection is out of the transaction again: the next query runs as the first did.
  rows.Open("SELECT count(*) AS n FROM GraphData", connection);
  QCOMPARE(rows.Fields("n").toInt(), 5000);
}

void PostgresDatabaseTest::queryConnectionStaysReadOnly() {
  QTemporaryDir folder;
  std::unique_ptr<MeasurementDatabase> database = databases_.make(EngineKind::Postgres, folder.path());
  database->withGraphData();
  Connection connection;
  connection.Mode = adModeRead;
  connection.Open(ConnectionString(database->dataSource()));
  Recordset rows;
  // A session setting switched off in one query is undone with its transaction.
  rows.Open("SELECT set_config('default_transaction_read_only', 'off', false) AS switched", connection);
  QCOMPARE(rows.Fields("switched").toString(), QStringLiteral("off"));
  rows.Open("SHOW default_transaction_read_only", connection);
  QCOMPARE(rows.Fields("default_transaction_read_only").toString(), QStringLiteral("on"));
  rows.Open("SELECT current_setting('transaction_read_only') AS now", connection);
  QCOMPARE(rows.Fields("now").toString(), QStringLiteral("on"));
  // Nor does a lock that would keep a collector waiting outlive the query.
  rows.Open("SELECT pg_advisory_lock(42) AS held", connection);
  QCOMPARE(databases_.server()
               .rows(MeasurementDatabases::kPostgresDatabase, "SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'")
               .value(0)
               .value(0)
               .toInt(),
           0);
}

QTEST_GUILESS_MAIN(PostgresDatabaseTest)
#include "tst_postgresdatabase.moc"
