#include "data/Bd.h"
#include "data/FuncionesAcotadas.h"

#include <QStringList>
#include <QTest>

#include <sqlite3.h>

#include <memory>

// The bounded functions a designer's query runs with, against SQLite's own:
// one connection with them registered as the program registers them, one
// plain, the same table of inputs on both, the same statements on both, and
// every row compared. Within the bounds they answer exactly as SQLite does.
namespace
{

// The inputs: NULLs, empty texts, separators of every length (NULL and
// empty ones too), numbers, a blob, Unicode, patterns and escapes; `g`
// groups the rows, `o` orders them with ties.
const char *const kTabla[] = {
    "CREATE TABLE e(i INTEGER PRIMARY KEY, g INTEGER, o INTEGER, v, s, p, x)",
    "INSERT INTO e VALUES (1, 1, 1, 'a', ',', 'a%', '\\')",
    "INSERT INTO e VALUES (2, 1, 1, NULL, '-', '%', NULL)",
    "INSERT INTO e VALUES (3, 1, 2, 'c', NULL, '_', '#')",
    "INSERT INTO e VALUES (4, 1, 3, 'd', '', '%c%', 'ñ')",
    "INSERT INTO e VALUES (5, 2, 3, '', ';', 'A%', '%')",
    "INSERT INTO e VALUES (6, 2, 4, 'ñandú', NULL, '\\%%', '\\')",
    "INSERT INTO e VALUES (7, 2, 4, NULL, '', '%ñ%', NULL)",
    "INSERT INTO e VALUES (8, 2, 5, '日本語', '--', '日%', '_')",
    "INSERT INTO e VALUES (9, 3, 5, 12, 'ñ', '[a-c]*', '#')",
    "INSERT INTO e VALUES (10, 3, 6, 3.5, ',', '*', 'a')",
    "INSERT INTO e VALUES (11, 3, 6, 'a,b', NULL, '?', '\\')",
    "INSERT INTO e VALUES (12, 3, 7, '%_\\', ', ', NULL, '#')",
    "INSERT INTO e VALUES (13, 4, 7, x'61ff00', ',', '', 'ñ')",
    "INSERT INTO e VALUES (14, 4, 8, 'A', '', 'a_b', '%')",
    "INSERT INTO e VALUES (15, 4, 8, '', '', '%\\_%', '\\')",
    "INSERT INTO e VALUES (16, 4, 9, NULL, NULL, '%%%', NULL)",
    // printf's formats.
    "CREATE TABLE f(k INTEGER PRIMARY KEY, f)",
    "INSERT INTO f(f) VALUES ('%s'), ('%d'), ('%i'), ('%5.2f'), ('%-8s|'), ('%.3s'), ('%q'), "
    "('%Q'), ('%w'), ('%c'), ('%.5c'), ('%*d'), ('%.*s'), ('%%'), ('%!.3s'), ('%,d'), ('%g'), "
    "('%.20g'), ('%e'), ('%x'), ('%o'), ('%z'), (''), ('%'), ('%n'), ('%10'), (NULL), "
    "('texto'), ('%s-%s-%s'), ('%5%'), ('%lld'), ('%.0c'), ('%#x'), ('%+d'), ('% d'), ('%05d'), "
    "('%-5d|'), ('%*s'), ('%.*c'), ('%!10s|'), ('%y'), "
    "(12), (x'257300')",
};

// An in-memory connection with the value limit a designer's query has.
struct Conexion {
    sqlite3 *db = nullptr;
    bool tabla = false;
    std::unique_ptr<data::FuncionesAcotadas> acotadas;

    Conexion(int limite, bool conAcotadas)
    {
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            return;
        // The table of inputs first: its statement, kept in the schema, is a value too.
        for (const char *sql : kTabla)
            if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                return;
        tabla = true;
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, limite);
        if (conAcotadas)
            acotadas = std::make_unique<data::FuncionesAcotadas>(db);
    }
    ~Conexion()
    {
        acotadas.reset();
        sqlite3_close(db);
    }
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;
};

// A value as it comes back, its type said: text as written when it is
// plain UTF-8, in hexadecimal otherwise.
QString valor(sqlite3_stmt *s, int columna)
{
    switch (sqlite3_column_type(s, columna)) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_INTEGER:
        return "i:" + QString::number(sqlite3_column_int64(s, columna));
    case SQLITE_FLOAT:
        return "f:" + QString::number(sqlite3_column_double(s, columna), 'g', 17);
    case SQLITE_TEXT: {
        const QByteArray b(reinterpret_cast<const char *>(sqlite3_column_text(s, columna)),
                           sqlite3_column_bytes(s, columna));
        const QString t = QString::fromUtf8(b);
        bool simple = t.toUtf8() == b;
        for (const QChar c : t)
            simple = simple && c.unicode() >= 0x20;
        return simple ? "t:'" + t + "'" : "t:x" + QString::fromLatin1(b.toHex());
    }
    default:
        return "b:x" + QString::fromLatin1(
                           QByteArray(static_cast<const char *>(sqlite3_column_blob(s, columna)),
                                      sqlite3_column_bytes(s, columna))
                               .toHex());
    }
}

// Every row a statement gives, or its error alone: a query that fails shows
// no rows, as the program drops what it read.
QStringList respuesta(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        return {"error al preparar: " + QString::fromUtf8(sqlite3_errmsg(db))};
    QStringList filas;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QStringList v;
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            v << valor(s, c);
        filas << v.join(" | ");
    }
    if (rc != SQLITE_DONE)
        filas = QStringList{QString("error %1: %2")
                                .arg(sqlite3_extended_errcode(db))
                                .arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    sqlite3_finalize(s);
    return filas;
}

// The window frames: every kind, every pair of bounds whose start does not
// follow its end, every exclusion, with and without partitions.
QStringList ventanas()
{
    const QStringList inicios = {"UNBOUNDED PRECEDING", "2 PRECEDING", "1 PRECEDING", "CURRENT ROW",
                                 "1 FOLLOWING"};
    const QStringList finales = {"1 PRECEDING", "CURRENT ROW", "1 FOLLOWING", "2 FOLLOWING",
                                 "UNBOUNDED FOLLOWING"};
    const auto orden = [](const QString &limite) {
        return QStringList{"UNBOUNDED PRECEDING", "2 PRECEDING", "1 PRECEDING",
                           "CURRENT ROW",         "1 FOLLOWING", "2 FOLLOWING",
                           "UNBOUNDED FOLLOWING"}
            .indexOf(limite);
    };
    const QStringList exclusiones = {"", " EXCLUDE NO OTHERS", " EXCLUDE CURRENT ROW",
                                     " EXCLUDE GROUP", " EXCLUDE TIES"};
    // RANGE and GROUPS order by `o`, which has ties; ROWS by the row.
    const QList<QPair<QString, QString>> clases = {{"ROWS", "i"}, {"RANGE", "o"}, {"GROUPS", "o"}};
    QStringList r = {"()",
                     "(ORDER BY i)",
                     "(ORDER BY o)",
                     "(PARTITION BY g)",
                     "(PARTITION BY g ORDER BY o DESC)",
                     "(ORDER BY v)"};
    for (const QString &particion : {QString(), QString("PARTITION BY g ")})
        for (const auto &[clase, columna] : clases)
            for (const QString &inicio : inicios)
                for (const QString &fin : finales)
                    if (orden(inicio) <= orden(fin))
                        for (const QString &excluir : exclusiones)
                            r << QString("(%1ORDER BY %2 %3 BETWEEN %4 AND %5%6)")
                                     .arg(particion, columna, clase, inicio, fin, excluir);
    return r;
}

// The statements, each named for the message that reports a difference.
QList<QPair<QString, QString>> consultas()
{
    QList<QPair<QString, QString>> r;
    const auto agregar = [&r](const QString &nombre, const QString &sql) {
        r << qMakePair(nombre, sql);
    };

    agregar("instr", "SELECT a.i, b.i, instr(a.v, b.v), instr(a.v, b.s), instr(a.s, b.p), "
                     "instr(a.p, b.x) FROM e a, e b ORDER BY 1, 2");
    agregar("replace", "SELECT a.i, b.i, replace(a.v, b.v, a.s), replace(a.v, b.s, b.v), "
                       "replace(a.p, b.s, ''), replace(a.v, '', b.v), replace(a.s, b.v, NULL) "
                       "FROM e a, e b ORDER BY 1, 2");
    agregar("trims",
            "SELECT a.i, b.i, trim(a.v, b.v), ltrim(a.v, b.s), rtrim(a.v, b.p), "
            "trim(a.p, b.s), ltrim(a.s, b.v), rtrim(a.v, b.v) FROM e a, e b ORDER BY 1, 2");
    agregar("like", "SELECT a.i, b.i, b.v LIKE a.p, b.v NOT LIKE a.p, like(a.p, b.v), "
                    "a.v LIKE b.v, b.s LIKE a.p FROM e a, e b ORDER BY 1, 2");
    agregar("like con escape", "SELECT a.i, b.i, c.i, b.v LIKE a.p ESCAPE c.x, "
                               "like(a.p, b.v, c.x), b.p LIKE a.p ESCAPE c.x FROM e a, e b, e c "
                               "ORDER BY 1, 2, 3");
    agregar("escape vacío", "SELECT 'a' LIKE 'a' ESCAPE ''");
    agregar("escape de dos letras", "SELECT 'a' LIKE 'a' ESCAPE 'ab'");
    agregar("glob", "SELECT a.i, b.i, b.v GLOB a.p, glob(a.p, b.v), b.s GLOB a.p, "
                    "a.v GLOB b.v FROM e a, e b ORDER BY 1, 2");
    agregar("printf", "SELECT f.k, e.i, printf(f.f, e.v, e.s, e.i), format(f.f, e.v), "
                      "printf(f.f), printf(f.f, e.i, e.v), typeof(printf(f.f, e.v)) FROM f, e "
                      "ORDER BY 1, 2");
    agregar("printf con asteriscos",
            "SELECT printf('%*d|', -2147483648, 5), printf('%.*s|', -2147483648, 'abc'), "
            "printf('%*d|', -3, 5), printf('%.*c', 3, 'ñ'), printf('%.*c', 0, 'x'), "
            "printf('%*.*f', 12, 3, 3.14159), printf('%.*c'), printf('%*s', 4294967300, 'x')");
    // Precisions that together pass the value limit, of a conversion that
    // writes few digits.
    agregar("printf de precisión grande", "SELECT printf('%.1000000g', 1.5), "
                                          "printf('%.600000g%.600000g', 1.0, 2.5), "
                                          "length(printf('%.600000e', 1.0))");

    const QStringList concatenaciones = {"group_concat(v)",       "group_concat(v, s)",
                                         "group_concat(v, '; ')", "group_concat(v, '')",
                                         "group_concat(v, NULL)", "string_agg(v, s)",
                                         "group_concat(s, v)",    "group_concat(x, p)"};
    agregar("agregadas",
            "SELECT g, " + concatenaciones.join(", ") + ", count(*) FROM e GROUP BY g ORDER BY g");
    agregar("agregadas de todo", "SELECT " + concatenaciones.join(", ") + " FROM e");
    agregar("agregadas al revés",
            "SELECT " + concatenaciones.join(", ") + " FROM (SELECT * FROM e ORDER BY i DESC)");
    agregar("agregadas sin filas", "SELECT " + concatenaciones.join(", ") + " FROM e WHERE 0");
    agregar("distintas", "SELECT group_concat(DISTINCT v), group_concat(DISTINCT s), "
                         "group_concat(DISTINCT g), group_concat(DISTINCT p) FROM e");
    agregar("distintas por grupo",
            "SELECT g, group_concat(DISTINCT v), group_concat(DISTINCT o) FROM e GROUP BY g");
    agregar("distinta con separador", "SELECT group_concat(DISTINCT v, s) FROM e");
    agregar("filtradas", "SELECT group_concat(v) FILTER (WHERE i % 2 = 0), "
                         "group_concat(v, s) FILTER (WHERE v IS NOT NULL), "
                         "string_agg(v, '+') FILTER (WHERE g > 2) FROM e");
    agregar("vacíos", "SELECT group_concat(''), group_concat('', ''), group_concat(NULL), "
                      "group_concat('', NULL), group_concat(NULL, ',') FROM e");
    agregar("uno vacío", "SELECT group_concat(v), group_concat(v, '') FROM e WHERE i = 5");
    agregar("el ejemplo",
            "WITH t(i, v) AS (VALUES (1, 'a'), (2, NULL), (3, 'c'), (4, 'd')) SELECT i, "
            "group_concat(v) OVER (ORDER BY i ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM t");
    for (const QString &ventana : ventanas()) {
        QStringList columnas;
        for (const QString &c : concatenaciones)
            columnas << c + " OVER " + ventana;
        agregar("ventana " + ventana, "SELECT i, " + columnas.join(", ") + " FROM e ORDER BY i");
    }
    agregar("ventana filtrada",
            "SELECT i, group_concat(v, s) FILTER (WHERE v <> '') OVER (ORDER BY i ROWS BETWEEN 1 "
            "PRECEDING AND 1 FOLLOWING) FROM e ORDER BY i");
    agregar("ventana de vacíos",
            "WITH t(i, v, s) AS (VALUES (1, '', ','), (2, '', ','), (3, 'x', ','), (4, '', '--'), "
            "(5, NULL, ','), (6, '', ''), (7, 'yz', NULL), (8, '', ',')) SELECT i, "
            "group_concat(v) OVER w1, group_concat(v, s) OVER w1, group_concat(v) OVER w2, "
            "group_concat(v, s) OVER w2, group_concat(v, s) OVER w3 FROM t WINDOW w1 AS (ORDER "
            "BY i ROWS BETWEEN 1 PRECEDING AND CURRENT ROW), w2 AS (ORDER BY i ROWS BETWEEN 2 "
            "PRECEDING AND 1 PRECEDING), w3 AS (ORDER BY i ROWS BETWEEN CURRENT ROW AND 2 "
            "FOLLOWING)");
    return r;
}

// On a connection whose value limit is a few bytes: the texts that end just
// below the limit, at it and past it, built every way.
QList<QPair<QString, QString>> consultasAlLimite()
{
    QList<QPair<QString, QString>> r;
    for (int a = 28; a <= 33; ++a)
        for (int b = 28; b <= 33; ++b) {
            const QString valores =
                QString("WITH t(i, v) AS (VALUES (1, substr('%1', 1, %2)), (2, NULL), (3, "
                        "substr('%1', 1, %3)))")
                    .arg(QString(40, 'x'))
                    .arg(a)
                    .arg(b);
            r << qMakePair(QString("%1 y %2").arg(a).arg(b),
                           valores + " SELECT group_concat(v), group_concat(v, '--'), "
                                     "group_concat(v, ''), string_agg(v, ';') FROM t");
            r << qMakePair(QString("ventana %1 y %2").arg(a).arg(b),
                           valores + " SELECT i, group_concat(v) OVER (ORDER BY i ROWS BETWEEN "
                                     "2 PRECEDING AND CURRENT ROW), group_concat(v, '') OVER "
                                     "(ORDER BY i ROWS BETWEEN 1 PRECEDING AND 1 FOLLOWING) "
                                     "FROM t");
        }
    for (int n = 56; n < 64; ++n)
        r << qMakePair(QString("printf de %1").arg(n),
                       QString("SELECT printf('%.*c', %1, 'x'), printf('%%%1d', 7), "
                               "format('%%-%1s|', 'a')")
                           .arg(n));
    return r;
}

// SQLite gives string_agg from 3.44 on; before, its group_concat is the same.
QString paraSqlite(QString sql)
{
    if (sqlite3_libversion_number() < 3044000)
        sql.replace("string_agg(", "group_concat(");
    return sql;
}

QStringList diferencias(int limite, const QList<QPair<QString, QString>> &lista, int *filas,
                        int *errores)
{
    Conexion acotada(limite, true);
    Conexion propia(limite, false);
    QStringList r;
    if (!acotada.tabla || !propia.tabla)
        return {"no se creó la tabla de entradas"};
    for (const auto &[nombre, sql] : lista) {
        const QStringList a = respuesta(acotada.db, sql);
        const QStringList p = respuesta(propia.db, paraSqlite(sql));
        *filas += p.size();
        *errores += p.value(0).startsWith("error") ? 1 : 0;
        if (a == p)
            continue;
        for (int i = 0; i < std::max(a.size(), p.size()); ++i)
            if (a.value(i) != p.value(i)) {
                r << QString("%1, fila %2:\n  SQLite:  %3\n  acotada: %4")
                         .arg(nombre)
                         .arg(i + 1)
                         .arg(p.value(i), a.value(i));
                break;
            }
    }
    return r;
}

} // namespace

class TstFuncionesAcotadas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The connection does run the bounded functions: a search whose work
    // passes their bound is stopped there, and SQLite's own answers it.
    void estanRegistradas()
    {
        Conexion acotada(data::Bd::kBytesValorConsulta, true);
        Conexion propia(data::Bd::kBytesValorConsulta, false);
        const QString sql = "SELECT instr(printf('%.*c', 1000000, 'a'), printf('%.*c', 500000, "
                            "'a') || 'b')";
        QCOMPARE(respuesta(propia.db, sql), QStringList{"i:0"});
        const QStringList a = respuesta(acotada.db, sql);
        QCOMPARE(a.size(), 1);
        QVERIFY2(a.first().startsWith("error"), qPrintable(a.first()));
        QVERIFY(!acotada.acotadas->motivo().isEmpty());
    }

    void comoSqlite_data()
    {
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("lista");
        QTest::newRow("límite de una consulta") << data::Bd::kBytesValorConsulta << 0;
        // A multiple of 8, as every limit SQLite's text buffers meet exactly.
        QTest::newRow("límite de 64 bytes") << 64 << 1;
    }

    void comoSqlite()
    {
        QFETCH(int, limite);
        QFETCH(int, lista);
        int filas = 0;
        int errores = 0;
        const QStringList d =
            diferencias(limite, lista == 0 ? consultas() : consultasAlLimite(), &filas, &errores);
        // Each difference on a line of its own: one message would be cut.
        for (const QString &linea : d)
            qWarning().noquote() << linea;
        QVERIFY2(d.isEmpty(), qPrintable(QString("%1 consultas difieren de SQLite %2 (arriba)")
                                             .arg(d.size())
                                             .arg(sqlite3_libversion())));
        // Enough was compared for the table to mean something; at the
        // limit, texts that fit and texts that do not.
        QVERIFY2(filas > (lista == 0 ? 10000 : 50), qPrintable(QString::number(filas)));
        if (lista == 1)
            QVERIFY2(errores > 10 && filas - errores > 10, qPrintable(QString::number(errores)));
    }
};

QTEST_GUILESS_MAIN(TstFuncionesAcotadas)
#include "tst_funcionesacotadas.moc"
