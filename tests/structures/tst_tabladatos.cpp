/*
 * Checks the CREATE TABLE statements built from a structure's field records, at two levels. The
 * plain text function is compared word for word with expected SQL, from a vector of fields and
 * from the grid model. The function that takes a connection is tested by running its statement on
 * the database of a ClinicaPrueba and then inserting rows to see whether the keys and limits hold.
 * It must also refuse bad names, types and sizes with an error and no SQL. Tests that need a
 * database build their own ClinicaPrueba, so rows from one are not counted on by another.
 */
#include "data/Bd.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/ModeloCampos.h"
#include "structures/TablaDatos.h"

#include <QSqlRecord>
#include <QTest>

using namespace structures;

namespace
{

// Sets the title to the field's own name and leaves the members not assigned here at their
// CampoRegistro defaults. The size is passed as the text that describes it, either a bare number
// such as "100" or a whole label such as "Byte (0 a 255)".
CampoRegistro campo(const QString &nombre, const QString &objeto, const QString &tamano = {},
                    bool activo = true)
{
    CampoRegistro r;
    r.Campo = nombre;
    r.Titulo = nombre;
    r.Objeto = objeto;
    r.Tamano = tamano;
    r.Activo = activo;
    return r;
}

// An example structure: a title, Motivo, Peso, Fuma, Notas.
QVector<CampoRegistro> consulta()
{
    // Five records give only four columns, because the TTULO record produces none. With the two
    // key columns that makes six columns in the resulting table.
    return {campo("cpoTitulo", "TTULO"), campo("Motivo", "TXTCT", "100"),
            campo("Peso", "NUMER", "Entero (-32.768 a 32.767 )"), campo("Fuma", "OSINO"),
            campo("Notas", "TXTAM")};
}

// Asks the driver for the table's record instead of parsing the statement, so the result shows
// what was really created, in column order. Names are lowercased so that the comparison does not
// depend on the case in which a store returns them. A table the driver does not find gives an
// empty list.
QStringList columnas(data::Conexion &c, const QString &tabla)
{
    const QSqlRecord r = c.db().record(c.identificador(tabla));
    QStringList nombres;
    for (int i = 0; i < r.count(); ++i)
        nombres << r.fieldName(i).toLower();
    return nombres;
}

} // namespace

class TstTablaDatos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sentenciaDeLaTabla()
    {
        // The whole string is compared, so spacing, column order and constraint names all count.
        // The size "100" becomes TEXT (100) and the "Entero" label becomes SHORT, while the title
        // between the key and Motivo leaves no trace.
        QCOMPARE(proFormDatos_xFN_CrearTablaSQL("Consulta", consulta()),
                 QString("CREATE TABLE Consulta (NoHistoria TEXT (15) NOT NULL, NoDocumento SHORT "
                         "NOT NULL, Motivo TEXT (100), Peso SHORT, Fuma BIT, Notas LONGTEXT, "
                         "CONSTRAINT PrimaryKey PRIMARY KEY (NoHistoria, NoDocumento), CONSTRAINT "
                         "ForeignKey FOREIGN KEY (NoHistoria, NoDocumento) REFERENCES Documentos "
                         "(NoHistoria, NoDocumento))"));
    }

    // Each row gives a type, its size text and the piece of SQL expected for a field named c. The
    // piece starts with a comma because it is joined directly to the key columns.
    void sentenciaPorTipo_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("columna");
        QTest::newRow("texto 50") << "TXTCT"
                                  << "50"
                                  << ", c TEXT (50)";
        QTest::newRow("texto 250") << "TXTCT"
                                   << "250"
                                   << ", c TEXT (250)";
        QTest::newRow("byte") << "NUMIN"
                              << "Byte (0 a 255)"
                              << ", c BYTE";
        QTest::newRow("largo") << "NUMER"
                               << "Largo (-2.147.483.648 a 2.147.483.647)"
                               << ", c LONG";
        QTest::newRow("listado") << "LSTDO"
                                 << ""
                                 << ", c TEXT (255)";
        QTest::newRow("listado de BD") << "LSTBD"
                                       << ""
                                       << ", c TEXT (255)";
        QTest::newRow("imagen") << "IMGEN"
                                << ""
                                << ", c TEXT (255)";
        QTest::newRow("busqueda") << "BUSBD"
                                  << ""
                                  << ", c TEXT (255)";
        QTest::newRow("fecha") << "FECHA"
                               << ""
                               << ", c DATETIME";
        QTest::newRow("calculado") << "CPOCA"
                                   << ""
                                   << ", c TEXT (50)";
        // The expected piece is empty: a separator is only drawn, so the constraints must follow
        // the key columns directly.
        QTest::newRow("separador") << "TTSEP"
                                   << ""
                                   << "";
    }

    void sentenciaPorTipo()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, tamano);
        QFETCH(QString, columna);
        const QString inicio = "CREATE TABLE T (NoHistoria TEXT (15) NOT NULL, NoDocumento SHORT "
                               "NOT NULL";
        const QString sql = proFormDatos_xFN_CrearTablaSQL("T", {campo("c", objeto, tamano)});
        // The constraint text after the column marks where the column must end. Without it the
        // separator's empty piece would match any column, and ", c TEXT (50)" would also pass with
        // extra words after it.
        QVERIFY(sql.startsWith(inicio + columna + ", CONSTRAINT PrimaryKey"));
    }

    void textoDesdeLaRejilla()
    {
        ModeloCampos m;
        m.cargar(consulta());
        // The overload that reads the grid model must give the same text as the one that takes the
        // records themselves.
        QCOMPARE(proFormDatos_xFN_CrearTablaSQL("Consulta", m),
                 proFormDatos_xFN_CrearTablaSQL("Consulta", consulta()));
    }

    // The statement runs: the key and the foreign key hold on both stores.
    void tablaCreadaConSusClaves()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        data::Conexion c(clinica.cadenaDatos());
        QVERIFY(c.abierta());
        QVector<CampoRegistro> campos = consulta();
        // The inactive date field must still get a column, while the separator must not, so the
        // table ends with cpooculto as its seventh column.
        campos.append(campo("cpoOculto", "FECHA", QString(), false));
        campos.append(campo("cpoSeparador", "TTSEP"));
        const SentenciaTabla s = sentenciaCrearTabla(c, "DocumentoConsulta", campos);
        QVERIFY2(s.ok, qPrintable(s.error));
        // The plain text statement has no such clause. The change of NoHistoria further down
        // depends on it.
        QVERIFY(s.sql.contains("ON UPDATE CASCADE"));
        const data::ResultadoBd creada = c.ejecutar(s.sql);
        QVERIFY2(creada.ok, qPrintable(creada.error.descripcion + " " + s.sql));

        QCOMPARE(columnas(c, "DocumentoConsulta"),
                 QStringList({"nohistoria", "nodocumento", "motivo", "peso", "fuma", "notas",
                              "cpooculto"}));

        // Peso, Notas and cpoOculto are left out on purpose: the insert can only succeed if those
        // columns accept a missing value.
        const QString insertar = "INSERT INTO " + c.identificador("DocumentoConsulta") +
                                 " (NoHistoria, NoDocumento, " + c.identificador("Motivo") + ", " +
                                 c.identificador("Fuma") + ") VALUES (?, ?, ?, ?)";
        // The same statement and values succeed below once the Documentos row exists, so the
        // refusal here can only come from the foreign key.
        QVERIFY2(!c.ejecutar(insertar, {"H1", 1, "tos", true}).ok,
                 "a row without its Documentos row must be refused");
        QVERIFY(
            c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)", {"H1", 1})
                .ok);
        const data::ResultadoBd fila = c.ejecutar(insertar, {"H1", 1, "tos", true});
        QVERIFY2(fila.ok, qPrintable(fila.error.descripcion));
        // Only the Motivo and Fuma values differ from the row already stored. The repeated pair H1
        // and 1 must be refused by the primary key.
        QVERIFY(!c.ejecutar(insertar, {"H1", 1, "fiebre", false}).ok);

        // A history number changed in Documentos follows into the document's row.
        QVERIFY(
            c.ejecutar("UPDATE Documentos SET NoHistoria = ? WHERE NoHistoria = ?", {"H2", "H1"})
                .ok);
        // Reads the structure's table, which no UPDATE touched directly. Finding H2 in its single
        // row shows that the change came through the foreign key.
        const data::ResultadoBd movida =
            c.consultar("SELECT NoHistoria FROM " + c.identificador("DocumentoConsulta"));
        QVERIFY(movida.ok);
        QCOMPARE(movida.filas.size(), 1);
        QCOMPARE(movida.valor(0, "NoHistoria").toString(), QString("H2"));

        // A second structure's table gets its own key names.
        const SentenciaTabla otra = sentenciaCrearTabla(c, "DocumentoControl", consulta());
        QVERIFY(otra.ok);
        // Runs while the first table still exists, since a clash between constraint names could
        // only appear then.
        const data::ResultadoBd segunda = c.ejecutar(otra.sql);
        QVERIFY2(segunda.ok, qPrintable(segunda.error.descripcion + " " + otra.sql));
    }

    void byteLimitado()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        data::Conexion c(clinica.cadenaDatos());
        const SentenciaTabla s = sentenciaCrearTabla(
            c, "DocumentoDolor", {campo("cpoEscala", "NUMIN", "Byte (0 a 255)")});
        QVERIFY2(s.ok, qPrintable(s.error));
        QVERIFY(c.ejecutar(s.sql).ok);
        // The parent row goes in first. Otherwise the foreign key would refuse the value 256 and
        // the limit itself would not be tested.
        QVERIFY(
            c.ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)", {"H1", 1})
                .ok);
        const QString insertar = "INSERT INTO " + c.identificador("DocumentoDolor") +
                                 " (NoHistoria, NoDocumento, " + c.identificador("cpoEscala") +
                                 ") VALUES (?, ?, ?)";
        // 256 is one above the range of a byte and 255 is its top value. Both inserts use the same
        // key, so the second also shows that the refused row left nothing behind.
        QVERIFY(!c.ejecutar(insertar, {"H1", 1, 256}).ok);
        QVERIFY(c.ejecutar(insertar, {"H1", 1, 255}).ok);
    }

    // Each row carries a single kind of fault, in the table name or in one field, so the error can
    // be tied to it.
    void rechazos_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("tamano");
        QTest::newRow("texto corto sin tamaño") << "DocumentoA"
                                                << "cpoNombre"
                                                << "TXTCT"
                                                << "";
        // A number alone is not enough: 40 is refused, while 50, 100 and 250 are accepted by the
        // tests above.
        QTest::newRow("texto corto de tamaño no ofrecido") << "DocumentoA"
                                                           << "cpoNombre"
                                                           << "TXTCT"
                                                           << "40";
        QTest::newRow("numero sin tamaño") << "DocumentoA"
                                           << "cpoPeso"
                                           << "NUMER"
                                           << "";
        QTest::newRow("numero de tamaño no ofrecido") << "DocumentoA"
                                                      << "cpoPeso"
                                                      << "NUMIN"
                                                      << "Entero";
        QTest::newRow("tipo desconocido") << "DocumentoA"
                                          << "cpoViejo"
                                          << "Cuadro de texto"
                                          << "";
        QTest::newRow("nombre de campo con comilla") << "DocumentoA"
                                                     << "cpo\"x"
                                                     << "TXTAM"
                                                     << "";
        // The name repeats a key column that the statement adds by itself, so the table would have
        // NoHistoria twice.
        QTest::newRow("campo como la clave") << "DocumentoA"
                                             << "NoHistoria"
                                             << "TXTAM"
                                             << "";
        QTest::newRow("tabla con blanco") << "Documento A"
                                          << "cpoNotas"
                                          << "TXTAM"
                                          << "";
    }

    void rechazos()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, nombre);
        QFETCH(QString, objeto);
        QFETCH(QString, tamano);
        ClinicaPrueba clinica;
        data::Conexion c(clinica.cadenaDatos());
        // A valid field comes first, so one good column must not be enough to return a partial
        // statement.
        const SentenciaTabla s = sentenciaCrearTabla(
            c, tabla, {campo("cpoBien", "TXTAM"), campo(nombre, objeto, tamano)});
        QVERIFY(!s.ok);
        QVERIFY(s.sql.isEmpty());
        // The message must name the culprit. The table is expected when its name holds a blank, as
        // in "Documento A", and the field name in the other rows.
        QVERIFY2(s.error.contains(tabla.contains(' ') ? tabla : nombre), qPrintable(s.error));
    }

    void campoRepetido()
    {
        ClinicaPrueba clinica;
        data::Conexion c(clinica.cadenaDatos());
        // The two names differ only in case and still count as repeated. The search in the message
        // is case-sensitive, so it must quote the second field as written, not the first.
        const SentenciaTabla s = sentenciaCrearTabla(
            c, "DocumentoA", {campo("cpoNotas", "TXTAM"), campo("CPONOTAS", "TXTCT", "50")});
        QVERIFY(!s.ok);
        QVERIFY(s.error.contains("CPONOTAS"));
    }
};

// Runs with a QCoreApplication, so nothing in this test may create a widget. The moc include below
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstTablaDatos)
#include "tst_tabladatos.moc"
