#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// What scripts/escrituras.pl, which check 5 of scripts/reglas.sh reads, finds
// in a C++ file: each write of a row in its literals, from that write on.
class TstEscrituras : public QObject
{
    Q_OBJECT

    // The writes the script prints for a file holding `codigo`, without the
    // file and line before each.
    static QStringList leidas(const QString &codigo)
    {
        QTemporaryDir carpeta;
        QFile archivo(carpeta.filePath("muestra.cpp"));
        if (!archivo.open(QIODevice::WriteOnly) || archivo.write(codigo.toUtf8()) < 0)
            return {"<sin archivo>"};
        archivo.close();
        QProcess perl;
        perl.start("perl", {CLINARA_SCRIPTS "/escrituras.pl", archivo.fileName()});
        if (!perl.waitForFinished(-1) || perl.exitCode() != 0)
            return {"<falló: " + QString::fromUtf8(perl.readAllStandardError()) + ">"};
        QStringList vistas;
        const QStringList lineas =
            QString::fromUtf8(perl.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString &linea : lineas)
            vistas << linea.section(':', 2);
        return vistas;
    }

    // `sql` as the one literal of a call.
    static QString enLiteral(QString sql)
    {
        sql.replace('"', "\\\"");
        return "q(\"" + sql + "\");\n";
    }

private Q_SLOTS:
    void escrituras_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("vistas");
        // An alias after the table.
        for (const char *sql :
             {"UPDATE Usuarios u SET Nombre = ?", "update usuarios as u set Nombre = ?",
              "UPDATE ONLY \"Usuarios\" \"u u\" SET a = 1", "DELETE FROM Usuarios AS u WHERE a = 1",
              // Ordinary writes, seen as before.
              "UPDATE Usuarios SET Nombre = ?", "UPDATE \"%1\" SET a = 1",
              "INSERT OR REPLACE INTO t VALUES (1)"})
            QTest::newRow(sql) << enLiteral(sql) << QStringList{sql};
        // A write after another in one literal has a line of its own.
        QTest::newRow("dos en un literal")
            << QString("q(\"UPDATE OpcionesKX SET a = 1; \"\n  \"DELETE FROM Usuarios\");\n")
            << QStringList{"UPDATE OpcionesKX SET a = 1; DELETE FROM Usuarios",
                           "DELETE FROM Usuarios"};
        // No write of a row, or none in a literal.
        for (const char *sql : {"SELECT a FROM t FOR UPDATE",
                                "CREATE TRIGGER x BEFORE INSERT OR UPDATE OF Identidad ON Usuarios",
                                "INSERT INTO t (a) VALUES (?) ON CONFLICT (a) DO UPDATE SET b = 1"})
            QTest::newRow(sql) << enLiteral(sql) << QStringList();
        QTest::newRow("comentario")
            << "// " + enLiteral("UPDATE Usuarios u SET Nombre = ?") << QStringList();
    }

    void escrituras()
    {
        QFETCH(QString, codigo);
        QFETCH(QStringList, vistas);
        QCOMPARE(leidas(codigo), vistas);
    }
};

QTEST_MAIN(TstEscrituras)
#include "tst_escrituras.moc"
