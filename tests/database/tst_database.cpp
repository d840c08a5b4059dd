#include "support/MeasurementDatabase.h"

#include "database/Connection.h"
#include "database/ConnectionString.h"
#include "database/PostgresEngine.h"
#include "database/Recordset.h"
#include "database/RowSource.h"
#include "database/Engine.h"
#include "state/RuntimeError.h"

#include <QSqlQuery>
#include <QtTest>

using namespace kelvane;
using namespace kelvane::testing;

// The database layer on SQLite files and on a PostgreSQL server, and what only the server has:
// connection files and read-only transactions.
class DatabaseTest : public QObject {
  Q_OBJECT

  MeasurementDatabases databases_;
  QTemporaryDir folder_{QDir::tempPath() + "/a;b-XXXXXX"};  // the connection text carries a ';' in a path
  std::unique_ptr<MeasurementDatabase> database_;

  // A fresh database of the engine with three rows, the first not the lowest-numbered.
  QString threeRows(EngineKind engine) {
    database_.reset();  // lets go of the last case's file, made again here
    QFile::remove(folder_.filePath("m.db"));
    database_ = databases_.make(engine, folder_.path());
    database_->withGraphData().withRow(3, 1.5).withRow(1, -2.0).withRow(2, 7.25);
    return ConnectionString(database_->dataSource());
  }

 private slots:
  void initTestCase() { QVERIFY2(databases_.start(), qPrintable(databases_.errorText())); }

  void recordsetServesItsCallers_data() { addEngineRows(); }
  void recordsetServesItsCallers() {
    QFETCH(EngineKind, engine);
    const QString source = threeRows(engine);
    Connection connection;
    connection.Open(source);
    Recordset rows;
    rows.Open("SELECT MAX(number) AS Last, MIN(Data) FROM GraphData", connection);
    QCOMPARE(rows.Fields("last").toDouble(), 3.0);  // names match without regard to case
    QVERIFY_THROWS_EXCEPTION(RuntimeError, rows.Fields("Pressure"));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, rows.Open("SELECT Nothing FROM GraphData", connection));
    rows.Open("SELECT * FROM GraphData WHERE number > 100", connection);
    QVERIFY_THROWS_EXCEPTION(RuntimeError, rows.Fields("Data"));  // no row
    // Closing the connection closes its record sets; the same object opens again on another.
    connection.Close();
    QVERIFY(!rows.isOpen());
    QVERIFY_THROWS_EXCEPTION(RuntimeError, rows.Fields("Data"));
    Connection second;
    second.Open(source);
    rows.Open("SELECT count(*) AS Rows FROM GraphData", second);
    QCOMPARE(rows.Fields("Rows").toInt(), 3);
    second.CommitTrans();  // without a transaction: nothing happens
  }

  // What a connection file names, or why it is refused, never showing the password.
  void connectionFile_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // host|port|database|user|password|as shown|settings, or why refused
    const QString timeout = "|connect_timeout='2'", plain = "h|5432|leaks|kv|secret|postgresql://kv@h/leaks" + timeout;
    QTest::newRow("full address") << "postgresql://kv:secret@db.plant:5433/leaks"
                                  << "db.plant|5433|leaks|kv|secret|postgresql://kv@db.plant:5433/leaks" + timeout;
    QTest::newRow("percent-encoded password and database")
        << "postgresql://kv:p%40ss%3Aw%2Frd%25@h/my%20leaks" << "h|5432|my leaks|kv|p@ss:w/rd%|postgresql://kv@h/my leaks" + timeout;
    QTest::newRow("comments and blank lines first")
        << "# station 4\n\n   \n  postgresql://kv:secret@h/leaks  \n# old: postgresql://x@y/z\n" << plain;
    QTest::newRow("Windows line ends") << "# shared\r\npostgresql://kv:secret@h/leaks\r\n" << plain;
    QTest::newRow("short scheme") << "postgres://kv@h/leaks" << "h|5432|leaks|kv||postgres://kv@h/leaks" + timeout;
    QTest::newRow("settings") << "postgresql://kv:secret@h/leaks?sslmode=require&connect_timeout=3"
                              << "h|5432|leaks|kv|secret|postgresql://kv@h/leaks?sslmode=require&connect_timeout=3|"
                                 "sslmode='require'|connect_timeout='3'";
    QTest::newRow("a quote in a setting")
        << "postgresql://kv@h/leaks?application_name=it%27s"
        << "h|5432|leaks|kv||postgresql://kv@h/leaks?application_name=it%27s|application_name='it\\'s'" + timeout;
    QTest::newRow("socket folder as host")
        << "postgresql://kv@%2Fvar%2Frun%2Fpostgresql:5433/leaks"
        << "/var/run/postgresql|5433|leaks|kv||postgresql://kv@%2Fvar%2Frun%2Fpostgresql:5433/leaks" + timeout;
    QTest::newRow("socket folder as setting")
        << "postgresql://kv@/leaks?host=/tmp/pg" << "/tmp/pg|5432|leaks|kv||postgresql://kv@/leaks?host=/tmp/pg" + timeout;
    QTest::newRow("comments only") << "# postgresql://kv:secret@h/leaks\n\n" << "no address";
    QTest::newRow("a SQLite file name") << "/data/m.db" << "postgresql://";
    QTest::newRow("space in the password") << "postgresql://kv:sec ret@h/leaks" << "h|5432|leaks|kv|sec ret|postgresql://kv@h/leaks" + timeout;
    QTest::newRow("'@' and ':' unencoded in the password") << "postgresql://kv:p@s:s@h/leaks" << "h|5432|leaks|kv|p@s:s|postgresql://kv@h/leaks" + timeout;
    QTest::newRow("space in the host") << "postgresql://kv:secret@h h/leaks" << "cannot be read";
    QTest::newRow("no database") << "postgresql://kv:secret@h" << "no database";
    QTest::newRow("no host") << "postgresql://kv:secret@/leaks" << "no host";
    QTest::newRow("unknown setting") << "postgresql://kv@h/leaks?pool=4" << "unknown setting pool";
    QTest::newRow("password as a setting") << "postgresql://kv@h/leaks?password=secret" << "unknown setting";
    QTest::newRow("a ';' in a setting") << "postgresql://kv:secret@h/leaks?application_name=a;b" << "';'";
  }
  void connectionFile() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    try {
      const ServerAddress a = serverAddressOf(text);
      const QStringList got = QStringList{a.host, QString::number(a.port), a.database, a.user, a.password, a.shown} + a.settings;
      QCOMPARE(got.join('|'), expected);
    } catch (const RuntimeError& error) {
      const QString why = error.source() + "-->" + error.description();
      QVERIFY2(!expected.contains('|') && why.startsWith("PostgreSQL-->") && why.contains(expected) && !why.contains("secret"),
               qPrintable(why));
    }
  }

  // Servers before version 14 end a connection that names the setting.
  void connectionCheckOnlyWhereTheServerKnowsIt_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("checks");
    QTest::newRow("9.6") << 90624 << false;
    QTest::newRow("13.11") << 130011 << false;
    QTest::newRow("14.0") << 140000 << true;
    QTest::newRow("15.18") << 150018 << true;
  }
  void connectionCheckOnlyWhereTheServerKnowsIt() {
    QFETCH(int, version);
    QFETCH(bool, checks);
    QCOMPARE(connectionCheckSetting(version), checks ? QByteArray("SET client_connection_check_interval = 1000") : QByteArray());
  }
  // On this server both kinds of connection, the reading and the writing, have it set.
  void sessionsLookForTheProgramEverySecond() {
    const QString connectionString = threeRows(EngineKind::Postgres);
    const auto source = engineFor(database_->dataSource()).rowSource(database_->dataSource());
    source->open();
    RowCursor& read = source->runOwn("SHOW client_connection_check_interval");
    QVERIFY(read.next());
    Connection writing;
    writing.Open(connectionString);
    QSqlQuery written = writing.query("SHOW client_connection_check_interval");
    QVERIFY(written.next());
    QCOMPARE((QStringList{read.field(0).toString(), written.value(0).toString()}), (QStringList{"1s", "1s"}));
  }

  // The rows come whole out of the query's own read-only transaction, which takes with it what
  // the query switched or locked.
  void queryTransactionLeavesNothingBehind() {
    threeRows(EngineKind::Postgres);
    database_->run("INSERT INTO GraphData SELECT '05/12/2010', '14:08:45', n, n FROM generate_series(4, 5000) n");
    const auto source = engineFor(database_->dataSource()).rowSource(database_->dataSource());
    source->open();
    int read = 0;
    for (RowCursor& all = source->run("SELECT number FROM GraphData ORDER BY number"); all.next();) ++read;
    QCOMPARE(read, 5000);
    const auto first = [&](const QString& sql) {
      RowCursor& rows = source->run(sql);
      const QVariant value = rows.next() ? rows.field(0) : QVariant();
      source->endRun();
      return value.toString();
    };
    QCOMPARE(first("SELECT set_config('default_transaction_read_only', 'off', false)"), "off");
    QCOMPARE(first("SELECT current_setting('default_transaction_read_only')"), "on");
    // A statement that runs away ends by itself, and cannot lift its limit for the next one.
    QCOMPARE(first("SELECT set_config('statement_timeout', '0', false)"), "0");
    QCOMPARE(first("SELECT current_setting('statement_timeout')"), "5min");
    first("SELECT pg_advisory_lock(42)");
    QCOMPARE(database_->scalar("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'").toInt(), 0);
  }
};

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
