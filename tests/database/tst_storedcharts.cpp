#include "support/EntryFixture.h"
#include "support/MeasurementDatabase.h"

#include "chart/ChartPoints.h"
#include "chart/ChartZoom.h"
#include "chart/DrawChart.h"
#include "chart/Scaling.h"
#include "handlers/ChartPeriod.h"
#include "database/FileSelection.h"
#include "handlers/FollowNewRows.h"
#include "handlers/QueryDialog.h"
#include "handlers/DatabaseButton.h"
#include "handlers/FullScreenChart.h"
#include "state/TextResources.h"
#include "state/RuntimeError.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace kelvane;
using namespace kelvane::testing;

namespace {

QString dateOf(int n) { return QStringLiteral("%1/12/2026").arg(1 + n / 10, 2, 10, QLatin1Char('0')); }
QString timeOf(int n) { return QTime(8, 0).addSecs(n).toString(QStringLiteral("HH:mm:ss")); }

QList<int> numbers(int first, int count, int step) {
  QList<int> list;
  while (list.size() < count) list << first + step * list.size();
  return list;
}

// The charted points' labels and dates, against those of the rows numbered so.
void verifyPoints(const ProgramState& state, const QList<int>& numbers, bool numberOnX) {
  QStringList points, expected;
  for (int i = 1; i <= state.ChartRecordCount; ++i)
    points << state.PointLabels.at(i).toString() + " " + state.PointDates.at(i).toString();
  for (int n : numbers) expected << (numberOnX ? QString::number(n) : timeOf(n)) + " " + dateOf(n);
  QCOMPARE(points, expected);
}

QByteArray fileHash(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Whether a text shows one of the passwords the cases use, plain or percent-encoded.
bool showsPassword(const QString& text) {
  for (const QString& password : {QString::fromLatin1(PostgresServer::kPassword), QStringLiteral("Wr0ng@pass")})
    if (text.contains(password) || text.contains(QString::fromLatin1(QUrl::toPercentEncoding(password)))) return true;
  return false;
}

struct AnsweringChooser : FileChooser {
  AnsweringChooser(const QString& answer, int failure) : answer(answer), failure(failure) {}
  QString chooseDatabaseFile() override {
    if (failure) throw RuntimeError(failure, QStringLiteral("CommonDialog"), QStringLiteral("failed"));
    return answer;
  }
  QString answer;
  int failure;
};

struct PeriodDialog : PeriodDialogView {
  QDateTime from() const override { return period.value(0); }
  QDateTime to() const override { return period.value(1); }
  void setPeriod(const QDateTime& from, const QDateTime& to) override { period = {from, to}; }
  void showNotice(const QString& text) override { notice = text; }
  void whenAnswered(const std::shared_ptr<JobControl>& job, std::function<void()> then) override {
    job->waitFor(std::chrono::seconds(30));
    then();
  }
  void unload() override { unloaded = true; }
  QList<QDateTime> period;
  QString notice;
  bool unloaded = false;
};

// A tick that waits for its check however loaded the machine.
constexpr std::chrono::seconds kPatientTick{10};

}  // namespace

// The choice of file, the Database button, the query dialog, following new rows and the period dialog.
class StoredChartsTest : public QObject {
  Q_OBJECT

  MeasurementDatabases databases_;

  // Rows numbered 1, 2, ... with these Data values, written newest first so that the engine's
  // order is not the numbering.
  std::unique_ptr<MeasurementDatabase> fillDatabase(EngineKind engine, EntryFixture& f, const QVariantList& data) {
    std::unique_ptr<MeasurementDatabase> database = databases_.make(engine, f.folder.path());
    database->withGraphData();
    for (int n = data.size(); n >= 1; --n) database->withRow(n, data[n - 1], dateOf(n), timeOf(n));
    f.state.DatabasePath = database->dataSource();
    return database;
  }

 private slots:
  void initTestCase() { QVERIFY2(databases_.start(), qPrintable(databases_.errorText())); }

  // The newest 20 rows, or all in the engine's order, labelled by number, and the vertical range
  // they widen. Time labels: see the query dialog, which charts through the same steps.
  void databaseButtonChartsTheNewestRows_data() {
    addEngineColumn();
    QTest::addColumn<QVariantList>("data");  // by number; the engine gives fewer than 20 from the last to the first
    QTest::addColumn<QList<int>>("charted");
    QTest::addColumn<QList<float>>("range");  // lowest, highest, label step
    const QList<float> defaults{-6, 14, 1};
    const auto tenths = [](int rows) { QVariantList data; for (int n = 1; n <= rows; ++n) data << n / 10.0; return data; };
    for (EngineKind engine : kEngines) {
      newEngineRow(engine, "empty table") << QVariantList{} << QList<int>{} << defaults;
      newEngineRow(engine, "19 rows in engine order") << tenths(19) << numbers(19, 19, -1) << defaults;
      newEngineRow(engine, "20 rows oldest first") << tenths(20) << numbers(1, 20, 1) << defaults;
      newEngineRow(engine, "50 rows: the newest 20") << tenths(50) << numbers(31, 20, 1) << defaults;
      newEngineRow(engine, "values inside the defaults") << QVariantList{-5.9, 13.9, 1.0} << QList<int>{3, 2, 1} << defaults;
      newEngineRow(engine, "worked example") << QVariantList{25.0, -7.5, 15.5, 3.0} << QList<int>{4, 3, 2, 1}
                                             << QList<float>{-8, 26, 1};
      newEngineRow(engine, "exactly 20") << QVariantList{20.0} << QList<int>{1} << QList<float>{-6, 21, 1};
      newEngineRow(engine, "exactly -20") << QVariantList{-20.0} << QList<int>{1} << QList<float>{-20, 14, 1};
      newEngineRow(engine, "45 coarsens the labels") << QVariantList{45.0} << QList<int>{1} << QList<float>{-6, 46, 2};
      newEngineRow(engine, "the bound widened last decides") << QVariantList{-41.0, 100.0} << QList<int>{2, 1}
                                                             << QList<float>{-41, 101, 2};
    }
    // Only a SQLite column keeps a text as it was written.
    newEngineRow(EngineKind::Sqlite, "numeric text reads as a number") << QVariantList{"17.5"} << QList<int>{1}
                                                                       << QList<float>{-6, 18, 1};
  }
  void databaseButtonChartsTheNewestRows() {
    QFETCH(EngineKind, engine);
    QFETCH(QVariantList, data);
    QFETCH(QList<int>, charted);
    QFETCH(QList<float>, range);
    EntryFixture f;
    for (int i = 1; i <= 25; ++i) f.press(QString::number(i));
    const auto database = fillDatabase(engine, f, data);
    f.state.NumberOnX = true;
    f.window.picture.clear();
    btnSPRT_Click(f.program);
    QVERIFY(f.test.messages.shown.isEmpty() && f.state.OperatingMode == Mode::Database);
    QVERIFY(!f.state.LiveChart && f.window.fullScreenEnabled && f.state.WindowStart == 0);
    QCOMPARE(f.state.ChartRecordCount, charted.size());
    QCOMPARE(f.window.picture.entries().isEmpty(), charted.isEmpty());  // an empty table leaves the previous chart
    if (charted.isEmpty()) return;
    verifyPoints(f.state, charted, true);
    const ChartFrame& frame = f.window.picture.LastChart()->frame;
    QCOMPARE((QList<float>{frame.xMin, frame.xMax}), (QList<float>{0, float(charted.size())}));
    QCOMPARE((QList<float>{frame.yMin, frame.yMax, f.state.YLabelStep}), range);
    QCOMPARE(f.window.clock.date, dateOf(charted.first()));
    QVERIFY(!f.window.clock.dateVisible && !f.window.clock.timeVisible);
  }

  // A Date and a Time of many characters, written by a faulty collector or made by a query: charted
  // with the labels cut short, or refused with the engine's reason beyond what a SQLite read takes
  // (whose printf gives Null for a text beyond it).
  void longTextsOfARow_data() {
    addEngineColumn();
    QTest::addColumn<bool>("stored");  // or made by the query
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("label");  // or why it is refused
    const QString cut = QString(39, 'x') + QChar(0x2026);
    for (EngineKind engine : kEngines) newEngineRow(engine, "stored, 100 000 characters") << true << 100'000 << cut;
    newEngineRow(EngineKind::Sqlite, "stored, 10 000 000 characters") << true << 10'000'000 << "string or blob too big";
    newEngineRow(EngineKind::Sqlite, "made, 10 000 000 characters") << false << 10'000'000 << "";
    newEngineRow(EngineKind::Postgres, "made, 10 000 000 characters") << false << 10'000'000 << cut;
  }
  void longTextsOfARow() {
    QFETCH(EngineKind, engine);
    QFETCH(bool, stored);
    QFETCH(int, length);
    QFETCH(QString, label);
    EntryFixture f;
    const auto database = fillDatabase(engine, f, {1.5, 2.5});
    const QString text = QString(engine == EngineKind::Sqlite ? "printf('%.*c', %1, 'x')" : "repeat('x', %1)").arg(length);
    if (stored) {
      database->run(QString("INSERT INTO GraphData VALUES ('01/12/2026', %1, 3, 3.5)").arg(text));
      btnSPRT_Click(f.program);
    } else {
      mnuSQLquery_Click(f.program);
      f.window.queryDialog->text = QString("SELECT '01/12/2026' AS Date, %1 AS Time, 1 AS number, 1.5 AS Data").arg(text);
      btnSelect_Click(f.program, *f.window.queryDialog);
    }
    if (label.contains(' ')) {
      QVERIFY2(f.test.messages.texts().value(1).contains(label), qPrintable(f.test.messages.texts().join('|')));
      QVERIFY(f.window.picture.entries().isEmpty());
      return;
    }
    QVERIFY(f.test.messages.shown.isEmpty());
    QStringList printed;
    for (const auto& print : f.window.picture.entries(RecordingSurface::Op::Print)) printed << print.text.left(41);
    QVERIFY2(std::all_of(printed.begin(), printed.end(), [](const QString& t) { return t.size() <= 40; }), qPrintable(printed.join('|')));
    QCOMPARE(f.state.PointLabels.labelAt(f.state.ChartRecordCount).toString(), label);
  }

  // The database failure message, then the reason from the engine the file's name chose, never
  // with a password. Nothing is drawn, no file made or changed, no connection held.
  void failingDatabaseIsReportedTwice_data() {
    addEngineColumn();
    QTest::addColumn<QString>("name");        // in the case's folder; none chosen when empty
    QTest::addColumn<QByteArray>("content");  // written unless null; %1 the test server's port
    QTest::addColumn<QVariantList>("data");   // when given, the engine's own database holding these values
    QTest::addColumn<QString>("reason");
    const EngineKind sqlite = EngineKind::Sqlite, postgres = EngineKind::Postgres;
    const QByteArray none, text(2048, 'x');
    const QVariantList noRows, null{2.0, QVariant()};
    newEngineRow(sqlite, "the file dialog fails: no file chosen") << "" << none << noRows << "No database file";
    newEngineRow(sqlite, "file does not exist") << "m.db" << none << noRows << "unable to open";
    newEngineRow(sqlite, "kvconn not at the end") << "station.kvconn.db" << none << noRows << "unable to open";
    newEngineRow(sqlite, "file is no database") << "notes.txt" << text << noRows << "not a database";
    newEngineRow(sqlite, "empty file has no table GraphData") << "m.db" << QByteArray("") << noRows << "no such table";
    newEngineRow(sqlite, "an empty Data value") << "m.db" << none << null << "Null";
    newEngineRow(sqlite, "a Data value that is no number") << "m.db" << none << QVariantList{2.0, "abc"} << "Type mismatch";
    const QString unread = "Cannot read the connection file";
    newEngineRow(postgres, "connection file does not exist") << "station.kvconn" << none << noRows << unread;
    newEngineRow(postgres, "upper-case extension") << "STATION.KVCONN" << none << noRows << unread;
    newEngineRow(postgres, "connection file holds no address") << "station.kvconn" << text << noRows << "postgresql://";
    const QByteArray station = "postgresql://station:" + QUrl::toPercentEncoding(PostgresServer::kPassword) + "@";
    const QList<std::array<QByteArray, 3>> servers{
        {"no table GraphData", station + "127.0.0.1:%1/measurements", "\"graphdata\" does not exist"},
        {"wrong password", "postgresql://station:Wr0ng%40pass@127.0.0.1:%1/measurements", "password authentication failed"},
        {"unknown user", "postgresql://nobody" + station.mid(20) + "127.0.0.1:%1/measurements", "password authentication failed"},
        {"unknown database", station + "127.0.0.1:%1/nothing", "does not exist"},
        {"no server on the port", station + "127.0.0.1:1/measurements", "Connection refused"},
        {"unknown host", station + "no-such-host.invalid:%1/measurements", "no-such-host.invalid"},
        {"malformed address", station + "127.0.0.1:port/measurements", "cannot be read"}};
    for (const auto& [row, address, reason] : servers)
      newEngineRow(postgres, row) << "station.kvconn" << address << noRows << QString(reason);
    newEngineRow(postgres, "an empty Data value") << "station.kvconn" << none << null << "Null";
  }
  void failingDatabaseIsReportedTwice() {
    QFETCH(EngineKind, engine);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QVariantList, data);
    QFETCH(QString, reason);
    EntryFixture f;
    // Without rows, no table on the server either.
    const auto database = data.isEmpty() ? databases_.make(engine, f.folder.path()) : fillDatabase(engine, f, data);
    if (data.isEmpty()) QFile::remove(database->dataSource());
    const QString path = name.isEmpty() ? QString() : f.path(name);
    QFile file(path);
    content.replace("%1", QByteArray::number(databases_.server().port()));
    if (!content.isNull()) QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush());
    const QByteArray before = fileHash(path);
    // Any file is taken, and kept when the next dialog is cancelled; a dialog that fails names none.
    f.state.DatabasePath = "/data/first.db";
    AnsweringChooser chosen(path, name.isEmpty() ? ErrorNumber::DatabaseEngine : 0), cancelled({}, ErrorNumber::DialogCancelled);
    stdFileOpen::SelectDatabaseFile(f.state, chosen);
    stdFileOpen::SelectDatabaseFile(f.state, cancelled);
    QCOMPARE(f.state.DatabasePath, path);
    btnSPRT_Click(f.program);
    const QList<RecordedMessages::Shown>& shown = f.test.messages.shown;
    QVERIFY(shown.size() == 2 && shown[0].text == LoadResString(TextId::DatabaseFailed));
    QVERIFY(shown[0].icon == MessageIcon::Exclamation && shown[1].title == "Error" && shown[1].icon == MessageIcon::None);
    const QString error = shown[1].text;  // a value the engine read fails in the program, not the engine
    QVERIFY2(error.startsWith(data.isEmpty() ? engineName(engine) : "") && error.contains("-->"), qPrintable(error));
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    QVERIFY2(!showsPassword(error) && !error.contains("PROVIDER="), qPrintable(error));
    QVERIFY(f.window.picture.entries().isEmpty() && f.state.OperatingMode == Mode::Database && programHoldsNoConnection());
    QCOMPARE(fileHash(path), before);
    f.press("2.5");  // nor does the box of a value not stored show a password
    QCOMPARE(shown.size(), data.isEmpty() && !name.isEmpty() ? 3 : 2);
    QVERIFY2(!showsPassword(f.test.messages.texts().join('\n')), qPrintable(f.test.messages.texts().join('\n')));
  }

  // A password of one letter, or the same as a name the message holds: every message shows the
  // server's words as it gave them, nothing masked.
  void shortPasswordsLeaveMessagesWhole_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("reason");
    const QString refused = "password authentication failed for user \"station\"";
    QTest::newRow("one letter, refused") << "station" << "s" << refused;
    QTest::newRow("the user's name, refused") << "station" << "station" << refused;
    QTest::newRow("part of the address, refused") << "station" << "127" << refused;
    QTest::newRow("one letter, the server's own error") << "meter" << "e" << "relation \"graphdata\" does not exist";
  }
  void shortPasswordsLeaveMessagesWhole() {
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, reason);
    databases_.server().run("postgres", "SET password_encryption = 'md5'; DROP ROLE IF EXISTS meter; "
                                        "CREATE ROLE meter LOGIN PASSWORD 'e'");
    EntryFixture f;
    const auto emptied = databases_.make(EngineKind::Postgres, f.folder.path());  // no table GraphData
    f.state.DatabasePath = PostgresServer::writeConnectionFile(
        f.folder.path(), QString("postgresql://%1:%2@127.0.0.1:%3/measurements").arg(user, password).arg(databases_.server().port()));
    btnSPRT_Click(f.program);
    mnuSQLquery_Click(f.program);
    btnSelect_Click(f.program, *f.window.queryDialog);
    f.press("2.5");
    const QString address = QString("postgresql://%1@127.0.0.1:%2/measurements").arg(user).arg(databases_.server().port());
    const QStringList texts = f.test.messages.texts();
    QCOMPARE(texts.size(), 5);
    for (const QString& text : {texts[1], texts[3], texts[4]})
      QVERIFY2(text.contains(reason) && text.contains(address) && !text.contains('*'), qPrintable(text));
  }

  // The operator's query charts its rows and closes the dialog. A failing one, however hostile,
  // leaves the dialog open with its text, the database as it was and nothing behind that keeps
  // the next value out.
  void queryDialog_data() {
    addEngineColumn();
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("charted");  // none when the query fails
    const QList<std::pair<const char*, const char*>> both{
        {"no Date column", "SELECT Time, number, Data FROM GraphData"}, {"syntax error", "SELEKT * FROM GraphData"},
        {"no such table", "SELECT * FROM Measurements"}, {"empty text", "  \r\n"}, {"delete", "DELETE FROM GraphData"},
        {"update", "UPDATE GraphData SET Data = 0"}, {"drop", "DROP TABLE GraphData"},
        {"insert", "INSERT INTO GraphData (number) VALUES (99)"}, {"create a table", "CREATE TABLE Copied (x integer)"},
        {"copy into a new table", "SELECT * INTO Copied FROM GraphData"},
        {"select, then delete", "SELECT * FROM GraphData; DELETE FROM GraphData"},
        {"commit, then write", "COMMIT; INSERT INTO GraphData (number) VALUES (99)"},
        {"select, commit, then delete", "SELECT Date, Time, number, Data FROM GraphData; COMMIT; DELETE FROM GraphData"}};
    const decltype(both) sqlite{{"undo query_only, then delete", "PRAGMA query_only = 0; DELETE FROM GraphData"},
        {"attach", "ATTACH DATABASE 'x.db' AS x"}, {"pragma that writes", "PRAGMA user_version = 7"},
        {"vacuum into a new file", "VACUUM INTO 'copy.db'"}};
    const decltype(both) postgres{{"read-only off, then delete", "SET default_transaction_read_only = off; DELETE FROM GraphData"},
        {"read-only off alone", "SET transaction_read_only = off"},
        {"read-only off, commit, then delete", "SELECT 1; SET default_transaction_read_only = off; COMMIT; DELETE FROM GraphData"},
        {"set_config, then delete", "SELECT set_config('transaction_read_only', 'off', true); DELETE FROM GraphData"},
        {"set_config in the same statement",
         "WITH s AS (SELECT set_config('transaction_read_only', 'off', true)) DELETE FROM GraphData RETURNING *"},
        {"a delete inside a query", "WITH d AS (DELETE FROM GraphData RETURNING *) SELECT Date, Time, number, Data FROM d"},
        {"commit alone", "COMMIT"}, {"truncate", "TRUNCATE GraphData"}, {"a large object", "SELECT lo_create(0)"},
        {"a server file as large object", "SELECT lo_import('/etc/hostname')"}, {"copy out", "COPY GraphData TO STDOUT"},
        {"copy in", "COPY GraphData FROM STDIN"}, {"a procedure", "CALL nothing()"},
        {"an anonymous block", "DO $$BEGIN DELETE FROM GraphData; END$$"},
        {"explain analyze runs the delete", "EXPLAIN ANALYZE DELETE FROM GraphData"},
        {"a cursor held past the transaction", "DECLARE c CURSOR WITH HOLD FOR SELECT * FROM GraphData"},
        {"a delete prepared for later", "PREPARE p AS DELETE FROM GraphData"},
        {"lock out the collector", "LOCK TABLE GraphData IN ACCESS EXCLUSIVE MODE"}};
    for (EngineKind engine : kEngines) {
      newEngineRow(engine, "a period of four rows")
          << "SELECT Date, Time, number, Data FROM GraphData WHERE Date = '01/12/2026' AND Time between '08:00:05' and '08:00:08' "
             "ORDER BY number" << QList<int>{5, 6, 7, 8};
      newEngineRow(engine, "the skeleton finds nothing") << querySkeleton() << QList<int>{};
      for (const auto& [name, query] : both + (engine == EngineKind::Sqlite ? sqlite : postgres))
        newEngineRow(engine, name) << QString(query) << QList<int>{};
    }
  }
  void queryDialog() {
    QFETCH(EngineKind, engine);
    QFETCH(QString, query);
    QFETCH(QList<int>, charted);
    EntryFixture f;
    for (int i = 1; i <= 30; ++i) f.press(QString::number(i));  // the live window has moved on
    const auto database = fillDatabase(engine, f, QVariantList(12, 1.5));
    const QByteArray before = fileHash(database->dataSource());
    const QStringList contents = database->contents();
    mnuSQLquery_Click(f.program);
    QCOMPARE(f.state.OperatingMode, Mode::SQLquery);
    f.window.queryDialog->text = query;
    btnSelect_Click(f.program, *f.window.queryDialog);
    QCOMPARE(f.state.QueryText, query);
    const QStringList boxes = f.test.messages.texts();
    if (charted.isEmpty()) {
      const bool foundNothing = query == querySkeleton();  // no error, so no second box
      QVERIFY(boxes.value(0) == LoadResString(TextId::QueryFailed) && boxes.size() == (foundNothing ? 1 : 2) &&
              (foundNothing || f.test.messages.shown[1].title == "Error"));
      QVERIFY(f.window.queryDialog && f.window.queryDialog->text == query);
      btnCancel_Click(f.program, *f.window.queryDialog);
    } else {
      QVERIFY(boxes.isEmpty());
      verifyPoints(f.state, charted, false);
      QVERIFY(f.state.WindowStart == 0 && f.window.picture.LastChart()->frame.xMin == 0 && !f.state.LiveChart);
    }
    QVERIFY(!f.window.queryDialog);  // loaded afresh next time, with the skeleton
    QCOMPARE(fileHash(database->dataSource()), before);
    QCOMPARE(database->contents(), contents);
    QVERIFY(programHoldsNoConnection() && !QFile::exists(QDir::current().filePath("copy.db")));
    f.press("4");
    QCOMPARE(f.test.messages.texts(), boxes);
    QCOMPARE(database->scalar("SELECT count(*) FROM GraphData").toInt(), 13);
  }

  // The caption of the point nearest to the pointer, put at a point's x (or between two) far
  // below the chart. Entry numbers skip the refused text; a zoom's records are the whole chart's rows.
  void pointerNamesTheNearestPoint_data() {
    QTest::addColumn<QString>("chart");
    QTest::addColumn<double>("at");  // in points from the first, which is 1
    QTest::addColumn<QString>("caption");
    QTest::newRow("live chart: the first value, before a refused text") << "live" << 1.3 << "1   1.5";
    QTest::newRow("live chart: right of the newest value") << "live" << 9.0 << "5   7";
    QTest::newRow("recent rows: nearer the later of two records") << "stored" << 4.6 << "10   08:00:10   02/12/2026   1";
    QTest::newRow("recent rows: left of the first record") << "stored" << -2.0 << "6   08:00:06   01/12/2026   1.5";
    QTest::newRow("zoom into records 3 to 8: its second record") << "zoomed" << 2.0 << "9   08:00:09   01/12/2026   2.25";
  }
  void pointerNamesTheNearestPoint() {
    QFETCH(QString, chart);
    QFETCH(double, at);
    QFETCH(QString, caption);
    EntryFixture f;
    for (const char* typed : {"1.5", "x", "-2.5", "4", "7"}) f.press(typed);
    QVariantList data;
    for (int n = 1; n <= 25; ++n) data << (n < 10 ? n / 4.0 : n / 10.0);  // Data held by a Single up to row 10
    const auto database = fillDatabase(EngineKind::Sqlite, f, data);
    if (chart != "live") btnSPRT_Click(f.program);
    if (chart == "zoomed") zoomInto(f.window.picture, 8, 3, f.test.env);
    const auto kept = f.window.picture.LastChart();
    const float x = stdKelvane::XToSurface(kept->frame, float(chart == "live" ? kept->frame.xMin + at - 1 : at));
    const std::optional<int> point = pointNearest(*kept, {x, -1000, 0});
    QCOMPARE(point ? pointCaption(*kept, *point, f.test.env.regional) : QString(), caption);
  }

  // A zoom draws what a query of just the rows marked draws, and leaves the program's state as it
  // was; leaving it draws the whole chart as first drawn. One record is no zoom.
  void zoomDrawsTheRecordsMarkedAndBackTheWhole() {
    EntryFixture f;
    QVariantList data;
    for (int n = 1; n <= 30; ++n) data << double(n);
    const auto database = fillDatabase(EngineKind::Sqlite, f, data);
    btnSPRT_Click(f.program);
    const QList<RecordingSurface::Entry> whole = f.window.picture.entries();
    f.window.picture.clear();
    zoomInto(f.window.picture, 4, 4, f.test.env);
    QVERIFY(f.window.picture.entries().isEmpty());
    zoomInto(f.window.picture, 8, 3, f.test.env);
    const QList<RecordingSurface::Entry> zoomed = f.window.picture.entries();
    const ChartFrame& wholeFrame = f.window.picture.LastChart()->whole->frame;  // the program's state untouched
    QCOMPARE((QList<float>{float(f.state.ChartRecordCount), wholeFrame.xMax, wholeFrame.yMax}), (QList<float>{20, 20, 31}));
    f.window.picture.clear();
    zoomOut(f.window.picture, f.test.env);
    QVERIFY(f.window.picture.entries() == whole);
    mnuSQLquery_Click(f.program);
    f.window.queryDialog->text = "SELECT Date, Time, number, Data FROM GraphData WHERE number BETWEEN 13 AND 18 ORDER BY number";
    f.window.picture.clear();
    btnSelect_Click(f.program, *f.window.queryDialog);
    QVERIFY(!zoomed.isEmpty() && f.window.picture.entries() == zoomed);
  }

  // On the time scale every stored chart places each of its rows at its moment, the Database
  // button's too, whichever engine read them.
  void everyStoredChartOnTheTimeScale_data() {
    addEngineColumn();
    QTest::addColumn<QString>("chart");
    for (EngineKind engine : kEngines)
      for (const char* chart : {"Database button", "query", "period", "followed", "full screen"}) newEngineRow(engine, chart) << chart;
  }
  void everyStoredChartOnTheTimeScale() {
    QFETCH(EngineKind, engine);
    QFETCH(QString, chart);
    EntryFixture f;
    const auto database = fillDatabase(engine, f, QVariantList(25, 1.5));
    f.state.TimeScale = true;
    f.test.clock.set(QDateTime(QDate(2026, 12, 3), QTime(8, 0, 30)));
    RecordingSurface* picture = &f.window.picture;
    if (chart == "Database button" || chart == "followed") btnSPRT_Click(f.program);
    if (chart == "query") QVERIFY(chartQuery(f.program, "SELECT Date, Time, number, Data FROM GraphData"));
    const Period days{QDateTime(QDate(2026, 12, 1), QTime(8, 0)), f.test.clock.now()};
    if (chart == "period") QVERIFY(chartQuery(f.program, periodQuery(days, f.test.env.regional), days));
    if (chart == "full screen") {
      btnSPRT_Click(f.program);
      btnMaximized_Click(f.program);
      picture = &f.window.fullScreen->picture;
    }
    if (chart == "followed") {
      NewRowsWatch watch;
      f.window.followChecked = true;
      mnuFollow_Click(f.program, watch, true);
      database->run("INSERT INTO GraphData VALUES ('03/12/2026', '08:00:26', 26, 2)");
      f.window.picture.clear();
      f.follow(watch);
    }
    const std::shared_ptr<const KeptChart> kept = picture->LastChart();
    QVERIFY(kept && kept->frame.timeLine() && f.test.messages.shown.isEmpty());
    QCOMPARE(kept->frame.timeLine()->leftOut(), 0);
    QCOMPARE(kept->frame.timeLine()->count(), kept->input.series.front().rows.count);
    QVERIFY(std::any_of(picture->entries().begin(), picture->entries().end(),
                        [](const RecordingSurface::Entry& e) { return e.op == RecordingSurface::Op::Line && e.drawWidth == 2; }));
  }

  // While the chart shows the recent rows, a tick redraws it, and the full-screen window showing
  // them, when another connection has added a row, and only then.
  void followingNewRows_data() {
    addEngineColumn();
    QTest::addColumn<QString>("event");  // between the first tick and the next two
    QTest::addColumn<QList<bool>>("redrawn");  // at each of the two
    QTest::addColumn<bool>("following");  // afterwards
    for (EngineKind engine : kEngines) {
      newEngineRow(engine, "a row added by another connection") << "row added" << QList<bool>{true, false} << true;
      newEngineRow(engine, "no new row") << "" << QList<bool>{false, false} << true;
      newEngineRow(engine, "the table gone: one failure, unchecked") << "table dropped" << QList<bool>{false, false} << false;
      newEngineRow(engine, "a query charted, then a row added") << "query" << QList<bool>{false, false} << true;
    }
  }
  void followingNewRows() {
    QFETCH(EngineKind, engine);
    QFETCH(QString, event);
    QFETCH(QList<bool>, redrawn);
    QFETCH(bool, following);
    EntryFixture f;
    const auto database = fillDatabase(engine, f, QVariantList(25, 1.5));
    f.state.NumberOnX = true;
    NewRowsWatch watch;
    btnSPRT_Click(f.program);
    btnMaximized_Click(f.program);
    f.window.followChecked = true;
    mnuFollow_Click(f.program, watch, true);
    f.follow(watch);
    if (event == "query") QVERIFY(chartQuery(f.program, "SELECT Date, Time, number, Data FROM GraphData"));
    if (event != "") database->run(event == "table dropped" ? "DROP TABLE GraphData" : "INSERT INTO GraphData VALUES ('01/12/2026', '09:00:00', 26, 2)");
    for (bool drawn : redrawn) {
      f.window.picture.clear();
      f.window.fullScreen->picture.clear();
      f.follow(watch);
      QCOMPARE(!f.window.picture.entries().isEmpty(), drawn);
      QCOMPARE(!f.window.fullScreen->picture.entries().isEmpty(), drawn);
    }
    if (redrawn.first()) QCOMPARE(f.state.PointLabels.at(20).toString(), QStringLiteral("26"));
    QCOMPARE((QList<bool>{f.state.FollowNewRows, f.window.followChecked}), QList<bool>(2, following));
    const QStringList boxes = f.test.messages.texts();
    QVERIFY2(following ? boxes.isEmpty() : boxes.size() == 2 && boxes[0] == LoadResString(TextId::DatabaseFailed), qPrintable(boxes.join('\n')));
  }

  // A period charted up to now follows as the recent rows do: a row another connection adds is
  // charted, a sliding period drops what it passed, and the chart is the period charted afresh. A
  // row stamped ahead of the clock is charted once its time comes, in number order, and holds back
  // no row after it; a number the table holds twice charts each of its rows once.
  void followingAPeriodThatEndsNow_data() {
    addEngineColumn();
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("dropped");  // the table, after the first tick
    QTest::addColumn<int>("rows");      // charted after the second
    QTest::addColumn<QTime>("stamp");   // of the row that comes
    QTest::addColumn<QTime>("nextStamp");  // of a row after it, if any
    QTest::addColumn<QTime>("later");   // of a third tick, if any
    QTest::addColumn<bool>("sameNumber");  // the row after it numbered as it is
    const QTime onTime(12, 1), late(8, 30), ahead(12, 1, 30), none;
    for (EngineKind engine : kEngines) {
      newEngineRow(engine, "last hour: a row comes, the oldest goes") << int(QuickRange::LastHour) << false << 61 << onTime << none << none << false;
      newEngineRow(engine, "last hour: a row of 08:30 delivered late is not taken in") << int(QuickRange::LastHour) << false << 60 << late << none << none << false;
      newEngineRow(engine, "last hour: a row stamped half a minute ahead waits for its time") << int(QuickRange::LastHour) << false << 60 << ahead << none << ahead << false;
      newEngineRow(engine, "last hour: a row stamped half an hour ahead waits for its time") << int(QuickRange::LastHour) << false << 60 << QTime(12, 31) << none << QTime(12, 31) << false;
      newEngineRow(engine, "last hour: a row stamped ahead holds back no row after it") << int(QuickRange::LastHour) << false << 61 << ahead << QTime(12, 0, 30) << QTime(12, 2) << false;
      newEngineRow(engine, "today: a row stamped ahead comes in by number") << int(QuickRange::Today) << false << 122 << ahead << QTime(12, 0, 30) << QTime(12, 2) << false;
      newEngineRow(engine, "last hour: a number twice, one row ahead") << int(QuickRange::LastHour) << false << 61 << ahead << QTime(12, 0, 30) << QTime(12, 2) << true;
      newEngineRow(engine, "today: a row comes, nothing goes") << int(QuickRange::Today) << false << 122 << onTime << none << none << false;
      newEngineRow(engine, "the table gone: one failure, unchecked") << int(QuickRange::LastHour) << true << 61 << onTime << none << none << false;
    }
  }
  void followingAPeriodThatEndsNow() {
    QFETCH(EngineKind, engine);
    QFETCH(int, range);
    QFETCH(bool, dropped);
    QFETCH(int, rows);
    QFETCH(QTime, stamp);
    QFETCH(QTime, nextStamp);
    QFETCH(QTime, later);
    QFETCH(bool, sameNumber);
    EntryFixture f;
    const QDateTime start(QDate(2026, 12, 6), QTime(10, 0));
    const auto database = databases_.make(engine, f.folder.path());
    database->withGraphData();
    const auto row = [&](int n) {
      const QDateTime at = n <= 121 ? start.addSecs(60 * (n - 1)) : QDateTime(start.date(), n == 122 ? stamp : nextStamp);
      return QString("('%1', '%2', %3, %4)").arg(at.toString("dd/MM/yyyy"), at.toString("HH:mm:ss")).arg(n == 123 && sameNumber ? 122 : n).arg(1 + n % 7);
    };
    QStringList values;
    for (int n = 1; n <= 121; ++n) values << row(n);  // a row a minute up to noon
    database->run("INSERT INTO GraphData VALUES " + values.join(", "));
    f.state.DatabasePath = database->dataSource();
    f.state.NumberOnX = true;
    f.test.clock.set(start.addSecs(2 * 3600));
    PeriodDialog dialog;
    showQuickRange(f.program, dialog, QuickRange(range));
    btnChartPeriod_Click(f.program, dialog);
    NewRowsWatch watch;
    f.window.followChecked = true;
    mnuFollow_Click(f.program, watch, true);
    f.follow(watch);
    f.test.clock.set(start.addSecs(2 * 3600 + 60));
    database->run(dropped ? "DROP TABLE GraphData"
                          : "INSERT INTO GraphData VALUES " + row(122) + (nextStamp.isValid() ? ", " + row(123) : QString()));
    f.window.picture.clear();
    f.follow(watch);
    QCOMPARE(f.state.ChartRecordCount, rows);
    QCOMPARE((QList<bool>{f.state.FollowNewRows, f.window.followChecked}), QList<bool>(2, !dropped));
    QCOMPARE(f.test.messages.shown.size(), dropped ? 2 : 0);
    if (dropped) return;
    if (later.isValid()) {
      f.test.clock.set(QDateTime(start.date(), later));
      f.window.picture.clear();
      f.follow(watch);
    }
    const QList<RecordingSurface::Entry> followed = f.window.picture.entries();
    showQuickRange(f.program, dialog, QuickRange(range));
    f.window.picture.clear();
    btnChartPeriod_Click(f.program, dialog);
    QVERIFY(!followed.isEmpty() && f.window.picture.entries() == followed);
  }

  // The rows kelvane-db collect wrote under the regional settings, charted for a period: exactly
  // those inside it, From and To included, with or without the index on Date and Time, which the
  // dialog tells when it opens. A period without rows, or one that ends before it starts, gives
  // message 58 and leaves the dialog open.
  void chartingAPeriod_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("start");  // of rows a step apart
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<bool>("indexed");  // on Date and Time; the dialog tells a table without it
    const auto at = [](int year, int month, int day, int hour, int minute) { return QDateTime(QDate(year, month, day), QTime(hour, minute)); };
    QTest::newRow("within one day") << "en_GB" << at(2026, 12, 6, 8, 0) << 60 << 300 << at(2026, 12, 6, 9, 30).addSecs(30) << at(2026, 12, 6, 11, 0) << true;
    QTest::newRow("across midnight, dotted dates") << "de_DE" << at(2026, 12, 5, 22, 0) << 120 << 120 << at(2026, 12, 5, 23, 15) << at(2026, 12, 6, 0, 45) << false;
    QTest::newRow("across a month's end") << "en_GB" << at(2026, 11, 30, 20, 0) << 300 << 120 << at(2026, 11, 30, 23, 0) << at(2026, 12, 1, 1, 0) << true;
    QTest::newRow("over 40 days, dotted dates") << "de_DE" << at(2026, 1, 1, 0, 0) << 14400 << 300 << at(2026, 1, 3, 5, 0) << at(2026, 2, 12, 6, 0) << false;
    QTest::newRow("a period without rows") << "en_GB" << at(2026, 12, 6, 8, 0) << 3600 << 5 << at(2026, 12, 6, 9, 10) << at(2026, 12, 6, 9, 50) << true;
    QTest::newRow("From after To") << "de_DE" << at(2026, 12, 6, 8, 0) << 60 << 60 << at(2026, 12, 6, 8, 30) << at(2026, 12, 6, 8, 10) << false;
  }
  void chartingAPeriod() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, start);
    QFETCH(int, step);
    QFETCH(int, rows);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(bool, indexed);
    EntryFixture f{QLocale(locale)};
    const auto database = databases_.make(EngineKind::Sqlite, f.folder.path());
    database->withGraphData();
    if (!indexed) database->run("DROP INDEX GraphDataDateTime");
    const db::CollectOptions collect{1, rows, start, step, 1};  // rate, count, start, step, seed
    const QLocale before;
    QLocale::setDefault(QLocale(locale));  // the collector writes in the machine's forms
    QCOMPARE(db::collect(db::Target(database->dataSource()), collect), 0);
    QLocale::setDefault(before);
    f.state.DatabasePath = database->dataSource();
    f.state.NumberOnX = true;
    PeriodDialog dialog;
    frmPeriod_Load(f.program, dialog);
    QCOMPARE(dialog.notice, indexed ? QString() : LoadResString(TextId::NoPeriodIndex));
    dialog.setPeriod(from, to);
    btnChartPeriod_Click(f.program, dialog);
    QList<int> inside, charted;
    for (int i = 0; i < rows; ++i)
      if (start.addSecs(qint64(i) * step) >= from && start.addSecs(qint64(i) * step) <= to) inside << i + 1;
    for (int i = 1; !inside.isEmpty() && i <= f.state.ChartRecordCount; ++i) charted << f.state.PointLabels.at(i).toInt();
    QCOMPARE(charted, inside);
    QCOMPARE(f.test.messages.texts().value(0), inside.isEmpty() ? LoadResString(TextId::QueryFailed) : QString());
    QCOMPARE(f.test.messages.shown.size(), inside.isEmpty() ? 1 + (from > to) : 0);
    QCOMPARE(f.state.OperatingMode, from > to ? QString() : Mode::SQLquery);  // nothing changes before a period that cannot be
    QCOMPARE(dialog.unloaded, !inside.isEmpty());
    if (inside.isEmpty()) return;
    QCOMPARE(f.state.QueryText, periodQuery({from, to}, f.test.env.regional));
    btnEditSql_Click(f.program, dialog);  // the same text, to be edited
    QCOMPARE(f.window.queryDialog->text, f.state.QueryText);
  }

  // Each part of a period (its first day from From, the days between, its last day up to To) is
  // searched through the index on (Date, Time), never read whole, in a table of thirty years of a
  // row an hour; together the parts are the rows within the period, both ends included, in the
  // order of their numbers, as the one WHERE of ORs before them returned.
  void periodQueryReadsOnlyItsRows_data() {
    addEngineColumn();
    QTest::addColumn<QString>("locale");
    for (EngineKind engine : kEngines)
      for (const QString locale : {"en_GB", "de_DE"}) newEngineRow(engine, locale) << locale;
  }
  void periodQueryReadsOnlyItsRows() {
    QFETCH(EngineKind, engine);
    QFETCH(QString, locale);
    EntryFixture f{QLocale(locale)};
    const RegionalForms& regional = f.test.env.regional;
    const auto database = databases_.make(engine, f.folder.path());
    QStringList days, hours;  // each row numbered by the hours since 2000
    for (int day = 0; day < 10957; ++day) days << QString("(%1, '%2')").arg(day * 24).arg(regional.dateText(QDate(2000, 1, 1).addDays(day)));
    for (int hour = 0; hour < 24; ++hour) hours << QString("(%1, '%2')").arg(hour).arg(regional.timeText(QTime(hour, 0)));
    database->withGraphData().run("INSERT INTO GraphData SELECT d.column2, h.column2, d.column1 + h.column1, 1 FROM (VALUES " +
                                  days.join(", ") + ") AS d, (VALUES " + hours.join(", ") + ") AS h");
    database->run("ANALYZE GraphData");
    // SQLite weighs the table of a station after ten years by the second: a year is a tenth of it.
    if (engine == EngineKind::Sqlite)
      for (const char* sql : {"UPDATE sqlite_stat1 SET stat = '315360000 ' || iif(idx = 'GraphDataNumber', '1', '86400 1')", "ANALYZE sqlite_master"})
        database->run(sql);
    // In UTC, whose days all have 24 hours, as the table's do: an hour, a day, a week, a month's end, a month, 40 days, a year.
    const QDateTime now(QDate(2026, 12, 6), QTime(14, 0), Qt::UTC), monthEnd(QDate(2026, 11, 30), QTime(20, 0, 1), Qt::UTC);
    const QDateTime first = QDate(2000, 1, 1).startOfDay(Qt::UTC);
    const QRegularExpression read(engine == EngineKind::Sqlite ? "^(SEARCH|SCAN) GraphData(?: USING (?:COVERING )?INDEX (\\w+))?"
                                                               : "(Seq Scan) on (\\w+)|Index (?:Only )?Scan (?:using|on) (\\w+)");
    for (const Period& period : QList<Period>{{now.addSecs(-3600), now}, {now.addDays(-1), now}, {now.addDays(-7), now}, {monthEnd, monthEnd.addSecs(7 * 3600)},
                                              {now.addMonths(-1), now}, {now.addDays(-40).addSecs(1), now.addSecs(-1)}, {now.addYears(-1), now}}) {
      const QString sql = periodQuery(period, regional);
      QCOMPARE(database->rows(sql), database->rows(QString("SELECT Date, Time, number, Data FROM GraphData WHERE number BETWEEN %1 AND %2 ORDER BY number")
                                                      .arg((first.secsTo(period.from) + 3599) / 3600).arg(first.secsTo(period.to) / 3600)));
      QStringList searched;
      for (const QVariantList& step : database->rows((engine == EngineKind::Sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + sql))
        if (const QRegularExpressionMatch match = read.match(step.last().toString()); match.hasMatch())
          searched << (match.captured(1).contains("SCAN", Qt::CaseInsensitive) ? "a full scan" : (match.captured(2) + match.captured(3)).toLower());
      QVERIFY2(searched == QStringList(sql.count("FROM GraphData"), "graphdatadatetime"), qPrintable(searched.join(", ") + "\n" + sql.left(200)));
    }
  }

  void quickRanges_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("from");
    const QDateTime now(QDate(2026, 12, 6), QTime(14, 8, 45)), early(QDate(2026, 12, 6), QTime(3, 0, 10));
    QTest::newRow("last hour") << int(QuickRange::LastHour) << now << now.addSecs(-3600);
    QTest::newRow("last 8 hours from 3 in the morning") << int(QuickRange::LastShift) << early << QDateTime(QDate(2026, 12, 5), QTime(19, 0, 10));
    QTest::newRow("last 24 hours") << int(QuickRange::LastDay) << now << QDateTime(QDate(2026, 12, 5), QTime(14, 8, 45));
    QTest::newRow("today from midnight") << int(QuickRange::Today) << early << QDateTime(QDate(2026, 12, 6), QTime(0, 0));
  }
  // In autumn's repeated hour a period's query reaches over every wall time the clock showed within
  // it: the last hour at 02:30 of the second pass is the texts from 02:00 to 02:59:59.
  void periodsAcrossTheClocksChanges_data() {
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QString>("times");
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime secondPass = QDateTime(QDate(2026, 10, 25), QTime(1, 30), Qt::UTC).toTimeZone(berlin);
    QTest::newRow("the last hour in the repeated hour's second pass") << secondPass.addSecs(-3600) << secondPass
                                                                       << "Time >= '02:00:00' AND Time <= '02:59:59'";
    QTest::newRow("an hour before the change") << QDateTime(QDate(2026, 10, 25), QTime(0, 10), berlin)
                                               << QDateTime(QDate(2026, 10, 25), QTime(1, 10), berlin)
                                               << "Time >= '00:10:00' AND Time <= '01:10:00'";
    QTest::newRow("across the hour skipped in spring") << QDateTime(QDate(2026, 3, 29), QTime(1, 30), berlin)
                                                       << QDateTime(QDate(2026, 3, 29), QTime(3, 30), berlin)
                                                       << "Time >= '01:30:00' AND Time <= '03:30:00'";
  }
  void periodsAcrossTheClocksChanges() {
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QString, times);
    const RegionalForms berlin(QLocale(QLocale::English, QLocale::UnitedKingdom), LocalTimeZone(QTimeZone("Europe/Berlin")));
    const QString query = periodQuery({from, to}, berlin);
    QVERIFY2(query.contains(times), qPrintable(query));
  }

  // In autumn's repeated hour a period's texts reach ahead of the clock: a row stamped a little
  // after now is taken at once, though it is drawn only from its moment on. A later tick that
  // brings no row draws it once the period has reached it.
  void aRowTakenBeforeItsMomentIsDrawnOnceReached() {
    const QTimeZone berlin("Europe/Berlin");
    EntryFixture f;
    f.test.env.regional = RegionalForms(QLocale(QLocale::English, QLocale::UnitedKingdom), LocalTimeZone(berlin));
    SqliteMeasurementDatabase database(f.path("Station.db"));
    database.withGraphData();
    const auto row = [&](int n, const QDateTime& at) {
      database.withRow(n, 1.5, at.toString("dd/MM/yyyy"), at.toString("HH:mm:ss"));
    };
    QDateTime now = QDateTime(QDate(2026, 10, 25), QTime(1, 20), Qt::UTC).toTimeZone(berlin);  // 02:20, second pass
    row(1, now.addSecs(-1800));  // 02:50 of the first pass
    row(2, now.addSecs(-300));
    f.state.DatabasePath = database.dataSource();
    f.state.TimeScale = true;
    f.test.clock.set(now);
    PeriodDialog dialog;
    dialog.setPeriod(now.addSecs(-3 * 3600), now);
    btnChartPeriod_Click(f.program, dialog);
    NewRowsWatch watch;
    f.window.followChecked = true;
    mnuFollow_Click(f.program, watch, true);
    f.follow(watch);
    f.test.clock.set(now = now.addSecs(60));
    row(3, now.addSecs(5));
    f.follow(watch);
    f.test.clock.set(now = now.addSecs(600));
    f.follow(watch);
    QCOMPARE(stdKelvane::timeLineOf(*f.window.graphField().LastChart(), f.test.env.regional)->count(), 3);
  }

  void quickRanges() {
    QFETCH(int, range);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, from);
    EntryFixture f;
    f.test.clock.set(now);
    PeriodDialog dialog;
    showQuickRange(f.program, dialog, QuickRange(range));
    QCOMPARE(dialog.period, (QList<QDateTime>{from, now}));
  }

  // "Last hour" followed across midnight for 40 minutes: the full-screen window then shows what the
  // same period charted afresh shows, not the rows of the query first charted.
  void fullScreenOfAFollowedPeriod_data() {
    QTest::addColumn<bool>("timeScale");
    QTest::newRow("by record") << false;
    QTest::newRow("on the time scale") << true;
  }
  void fullScreenOfAFollowedPeriod() {
    QFETCH(bool, timeScale);
    EntryFixture f;
    const QDateTime start(QDate(2026, 12, 6), QTime(22, 0));
    const auto database = databases_.make(EngineKind::Sqlite, f.folder.path());
    database->withGraphData();
    const auto row = [&](int n) {
      const QDateTime at = start.addSecs(60 * (n - 1));
      return QString("('%1', '%2', %3, %4)").arg(at.toString("dd/MM/yyyy"), at.toString("HH:mm:ss")).arg(n).arg(1 + n % 7);
    };
    QStringList rows;
    for (int n = 1; n <= 120; ++n) rows << row(n);
    database->run("INSERT INTO GraphData VALUES " + rows.join(", "));
    f.state.DatabasePath = database->dataSource();
    f.state.TimeScale = timeScale;
    f.test.clock.set(start.addSecs(2 * 3600 - 30));
    PeriodDialog dialog;
    showQuickRange(f.program, dialog, QuickRange::LastHour);
    btnChartPeriod_Click(f.program, dialog);
    NewRowsWatch watch;
    mnuFollow_Click(f.program, watch, true);
    for (int n = 121; n <= 160; ++n) {
      f.test.clock.set(start.addSecs(60 * (n - 1) + 30));
      database->run("INSERT INTO GraphData VALUES " + row(n));
      f.follow(watch);
    }
    btnMaximized_Click(f.program);
    const QList<RecordingSurface::Entry> followed = f.window.fullScreen->picture.entries();
    showQuickRange(f.program, dialog, QuickRange::LastHour);
    btnChartPeriod_Click(f.program, dialog);
    f.window.fullScreen->picture.clear();
    btnMaximized_Click(f.program);
    QVERIFY(f.window.fullScreen->picture.entries() == followed);
  }

  // The SQL query dialog opened and cancelled leaves the Database button's chart on show, and
  // following it goes on: a row of 99 is charted and raises the alarm.
  void followingOutlastsACancelledQueryDialog() {
    EntryFixture f;
    const auto database = databases_.make(EngineKind::Sqlite, f.folder.path());
    database->withGraphData();
    for (int n = 1; n <= 25; ++n) database->withRow(n, 1.5);
    f.state.DatabasePath = database->dataSource();
    f.state.Limits = LeakLimits{3, -3, LimitForm::LogRatio, {}, {}};
    NewRowsWatch watch;
    btnSPRT_Click(f.program);
    mnuFollow_Click(f.program, watch, true);
    f.follow(watch);
    btnCancel_Click(f.program, mnuSQLquery_Click(f.program));
    database->withRow(26, 99, "06/12/2010", "09:00:00");
    f.window.picture.clear();
    f.follow(watch);
    QVERIFY(!f.window.picture.entries().isEmpty() && !f.window.banner.text.isEmpty());
  }
};

QTEST_GUILESS_MAIN(StoredChartsTest)
#include "tst_storedcharts.moc"
