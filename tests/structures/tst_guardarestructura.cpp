/*
 * Checks that a document structure, a header plus its list of fields, is accepted or refused with
 * the exact Spanish message, and that a refused or failed save leaves the store as it was. Data
 * functions build rows by changing one thing in a known good structure. The matching slots pass
 * them to revisarEstructura, guardarEstructura, leerExportacion or lineasExportacion and compare
 * the outcome. Tests that reach the store share one clinic fixture, created once and emptied
 * before each row. Those that expect nothing to be written take a text snapshot of the store
 * before and after the call and compare the two.
 */
#include "data/Bd.h"
#include "data/Esquema.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/ArchivoEstructura.h"
#include "structures/GuardarEstructura.h"
#include "structures/NombresCampo.h"

#include <QSqlField>
#include <QTest>

#include <limits>

#include <memory>

using namespace structures;

// Lets a list of fields travel through a QVariant, which addColumn and QFETCH need for a column of
// this type. The macro specializes a Qt template, so it has to stand at global scope.
Q_DECLARE_METATYPE(QVector<structures::CampoRegistro>)

namespace
{
// Where a structure is refused.
enum class Via { Guardar, GuardarGuardada, RevisarIncompleta, Importar, Exportar };
} // namespace
// The unnamed namespace is closed before this line and reopened after it because the macro must be
// used at global scope, while Via itself stays local to this translation unit.
Q_DECLARE_METATYPE(Via)

namespace
{

CampoRegistro campo(const QString &nombre, const QString &objeto, const QString &tamano = "50")
{
    CampoRegistro r;
    r.Campo = nombre;
    r.Titulo = "Título de " + nombre;
    r.Objeto = objeto;
    r.Tamano = tamano;
    r.MLateral = 2.5f;
    r.MSuperior = 1;
    r.TAncho = 5.25f;
    r.TAlto = 0.8f;
    r.Activo = true;
    return r;
}

// The good structure that most rows start from. Tests address its fields by position: 0 is Motivo,
// a text of size 100; 1 is Peso, a number with a range; 2 is Fuma, which has no size. Reordering
// them or changing a size moves the limits that the rows probe.
QVector<CampoRegistro> tresCampos()
{
    CampoRegistro a = campo("Motivo", "TXTCT", "100");
    a.Requerido = true;
    a.DatosPREDET = "Control";
    a.DatosCONFIG = "";
    CampoRegistro b = campo("Peso", "NUMIN", "Entero (-32.768 a 32.767 )");
    b.DatosPREDET = "0";
    b.DatosCONFIG = "INC:1;MIN:0;MAX:300";
    b.Formato = "0,00";
    CampoRegistro c = campo("Fuma", "OSINO", "");
    // Fuma is the inactive field of the three. The rows about hidden fields rely on this, and so
    // does the first save, which expects the flag to be stored as false.
    c.Activo = false;
    return {a, b, c};
}

} // namespace

// Qt Test runs initTestCase once, then init before each data row of each test slot. Rows therefore
// share the database but start from empty structure tables, and a row cannot count on what an
// earlier one saved.
class TstGuardarEstructura : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Valid once initTestCase has created the fixture, as m_clinica is null until then. The
    // functions under test take this string instead of an open connection.
    QString cadena() const { return m_clinica->cadenaDatos(); }

    // Every row of both structure tables and the store's tables, as text.
    QStringList foto() const
    {
        // The snapshot is a flat list: header rows, then field rows, then table names. The queries
        // are ordered so that two snapshots of the same content compare equal. Columns left out of
        // the SELECTs, such as Formato, are not watched, so a test that depends on one must add it
        // here.
        QStringList r;
        data::Conexion c(cadena());
        for (const char *sql :
             {"SELECT Documento, Titulo, Activo FROM EstructuraDocumentos ORDER BY Documento",
              "SELECT Documento, Orden, Campo, Titulo, Objeto, MLateral, Datos, Requerido, Activo "
              "FROM EstructuraDocumentosD ORDER BY Documento, Orden"}) {
            const data::ResultadoBd q = c.consultar(sql);
            for (const QSqlRecord &f : q.filas) {
                QStringList valores;
                for (int i = 0; i < f.count(); ++i)
                    valores << f.value(i).toString();
                // A null value and an empty string both become empty text here, so the snapshot
                // does not tell them apart.
                r << valores.join('|');
            }
        }
        // The table names are included so that a data table left behind by a refused or rolled
        // back save shows up as a difference, even when both structure tables are intact. Lower
        // case and sorting make the list independent of the spelling and order in which the driver
        // reports them.
        QStringList tablas = c.db().tables();
        for (QString &t : tablas)
            t = t.toLower();
        tablas.sort();
        return r << tablas;
    }

    // Makes the store refuse the second field row of any save.
    void fallarSegundaFila(bool activo)
    {
        // PostgreSQL needs a separate function for a trigger to call, while the other branch
        // writes the body inside the trigger in SQLite's syntax. Both fire before inserting a row
        // with Orden 2, so the header and the first field row can already be written when the save
        // breaks, which gives the rollback something to undo.
        if (ClinicaPrueba::enPostgresql()) {
            if (activo) {
                QVERIFY(m_clinica->ejecutar(
                    "CREATE FUNCTION falla() RETURNS trigger AS $$ BEGIN IF NEW.Orden = 2 THEN "
                    "RAISE EXCEPTION 'falla'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
                QVERIFY(m_clinica->ejecutar("CREATE TRIGGER falla BEFORE INSERT ON "
                                            "EstructuraDocumentosD FOR EACH ROW EXECUTE "
                                            "FUNCTION falla()"));
            } else {
                // The trigger goes first because PostgreSQL refuses to drop a function that a
                // trigger still depends on.
                QVERIFY(m_clinica->ejecutar("DROP TRIGGER falla ON EstructuraDocumentosD"));
                QVERIFY(m_clinica->ejecutar("DROP FUNCTION falla()"));
            }
        } else if (activo) {
            QVERIFY(m_clinica->ejecutar("CREATE TRIGGER falla BEFORE INSERT ON "
                                        "EstructuraDocumentosD WHEN NEW.Orden = 2 BEGIN SELECT "
                                        "RAISE(ABORT, 'falla'); END"));
        } else {
            QVERIFY(m_clinica->ejecutar("DROP TRIGGER falla"));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    // Removes what the previous row left. Data tables are found by the prefix "documentoprueba" in
    // any letter case, so a new test that saves a structure has to give it a name starting that
    // way or its table stays behind.
    void init()
    {
        data::Conexion c(cadena());
        // tables() returns a list made before the loop starts, so dropping tables inside the loop
        // does not disturb the iteration.
        for (const QString &t : c.db().tables())
            if (t.startsWith("documentoprueba", Qt::CaseInsensitive))
                QVERIFY(c.ejecutar("DROP TABLE " + c.identificador(t)).ok);
        // Field rows are deleted before their headers, an order that works whether or not a
        // foreign key ties the two tables.
        QVERIFY(c.ejecutar("DELETE FROM EstructuraDocumentosD").ok);
        QVERIFY(c.ejecutar("DELETE FROM EstructuraDocumentos").ok);
    }

    // Rows for the check that runs on the structure alone, without a connection. The flag nueva
    // tells a first save from a later one, and some rules depend on it; incompleta marks a
    // structure whose stored fields could not all be read. An empty mensaje means that the
    // structure is accepted.
    void revisar_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QVector<CampoRegistro>>("campos");
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<bool>("incompleta");
        QTest::addColumn<QString>("mensaje");

        const QVector<CampoRegistro> bien = tresCampos();
        auto con = [&](int i, auto cambio) {
            // The copy keeps rows independent: each starts from the same good list and differs in
            // the one field that cambio touches, so the message can be traced to that change.
            QVector<CampoRegistro> c = bien;
            cambio(c[i]);
            return c;
        };
        // Rebuilds the full message as fixed opening, subject, space and reason. The reasons below
        // therefore start with a verb and carry no leading space.
        auto rechazo = [](const QString &sujeto, const QString &motivo) {
            return "¡Upps lo siento!, no se puede guardar el documento: " + sujeto + " " + motivo;
        };
        const auto documento = [](const QString &nombre) {
            return "el documento 'Consulta' (" + nombre + ")";
        };
        // Title and internal name are separate arguments because a row that changes Campo keeps
        // the old title: the field renamed to x;DROP is still called 'Título de Peso'.
        const auto deCampo = [](const QString &titulo, const QString &nombre) {
            return "el campo 'Título de " + titulo + "' (" + nombre + ")";
        };
        const QString muchosCampos = "tiene 255 campos, y un documento no puede tener más de 254";
        const QString nombreInterno = "tiene un nombre interno no válido: de 1 a 30 caracteres, "
                                      "solo letras sin tilde y números, empezando por una letra";
        const QString nombreCampo = "tiene un nombre no válido: de 1 a 20 caracteres, solo "
                                    "letras sin tilde y números, empezando por una letra";
        const QString separador = "tiene el carácter ¶ en su valor predeterminado o en su "
                                  "configuración, y ese carácter separa lo que se guarda";
        // Holds c1 to c255, one field over the limit. The row with 254 takes mid(0, 254), that is
        // c1 to c254, so the two rows stand on either side of the boundary.
        QVector<CampoRegistro> muchos;
        for (int i = 1; i <= 255; ++i)
            muchos << campo(QString("c%1").arg(i), "TXTAM");

        QTest::newRow("correcta") << "DocumentoPrueba" << bien << true << false << QString();
        // A structure without fields is accepted.
        QTest::newRow("vacía") << "DocumentoPrueba" << QVector<CampoRegistro>() << true << false
                               << QString();
        QTest::newRow("254 campos")
            << "DocumentoPrueba" << muchos.mid(0, 254) << true << false << QString();
        QTest::newRow("255 campos") << "DocumentoPrueba" << muchos << true << false
                                    << rechazo(documento("DocumentoPrueba"), muchosCampos);
        // The same list with nueva false: the field limit holds for later saves too, unlike the
        // check on the field's type.
        QTest::newRow("255 campos guardada") << "DocumentoPrueba" << muchos << false << false
                                             << rechazo(documento("DocumentoPrueba"), muchosCampos);
        QTest::newRow("nombre con guion") << "Documento-X" << bien << true << false
                                          << rechazo(documento("Documento-X"), nombreInterno);
        // "Documento" has 9 letters, and 22 more make 31, one over the 30 allowed.
        QTest::newRow("nombre largo")
            << "Documento" + QString(22, 'x') << bien << true << false
            << rechazo(documento("Documento" + QString(22, 'x')), nombreInterno);
        QTest::newRow("nombre acentuado") << "DocumentoNiño" << bien << true << false
                                          << rechazo(documento("DocumentoNiño"), nombreInterno);
        // The mixed letter case shows that the comparison with the program's table names ignores
        // case.
        QTest::newRow("reservado") << "DOCUMENTOSadjuntos" << bien << true << false
                                   << rechazo(documento("DOCUMENTOSadjuntos"),
                                              "tiene por nombre interno el de una tabla del "
                                              "programa; use otro nombre");
        QTest::newRow("campo pegado")
            << "DocumentoPrueba" << con(1, [](CampoRegistro &r) { r.Campo = "x;DROP"; }) << true
            << false << rechazo(deCampo("Peso", "x;DROP"), nombreCampo);
        // The data table already has this column as one of its own, as primerGuardado shows, so a
        // field with the same name would collide with it.
        QTest::newRow("campo clave")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.Campo = "nohistoria"; }) << true
            << false
            << rechazo(deCampo("Motivo", "nohistoria"),
                       "tiene por nombre nohistoria, una columna que cada documento ya tiene; use "
                       "otro nombre");
        // 21 characters against a maximum of 20. The letters themselves are valid, so length is
        // the one thing wrong.
        QTest::newRow("campo de 21")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.Campo = QString(21, 'a'); })
            << true << false << rechazo(deCampo("Motivo", QString(21, 'a')), nombreCampo);
        // The two names differ in letter case alone and have another field between them, so the
        // check must compare beyond neighbours and ignore case. The message names the later of the
        // two, Fuma, with its name as typed.
        QVector<CampoRegistro> repetido = bien;
        repetido[0].Campo = "cpoA";
        repetido[2].Campo = "CPOA";
        QTest::newRow("campo repetido")
            << "DocumentoPrueba" << repetido << true << false
            << rechazo(deCampo("Fuma", "CPOA"),
                       "tiene el mismo nombre que otro campo del documento");
        QTest::newRow("tipo desconocido")
            << "DocumentoPrueba" << con(2, [](CampoRegistro &r) { r.Objeto = "Texto corto"; })
            << true << false
            << rechazo(deCampo("Fuma", "Fuma"),
                       "es de un tipo que el programa no conoce (Texto corto)");
        // Same change as the row before, but on a structure already stored. An unknown type is
        // refused for a new structure and tolerated in an old one, so that documents carrying it
        // can still be saved.
        QTest::newRow("tipo antiguo guardado")
            << "DocumentoPrueba" << con(2, [](CampoRegistro &r) { r.Objeto = "Texto corto"; })
            << false << false << QString();
        QTest::newRow("tamaño vacío")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.Tamano = ""; }) << true << false
            << rechazo(deCampo("Motivo", "Motivo"), "no tiene tamaño, y su tipo lo pide");
        // "100" is a good size for the text field Motivo but is not among those offered for the
        // number field Peso: sizes are judged by the field's type.
        QTest::newRow("tamaño ajeno")
            << "DocumentoPrueba" << con(1, [](CampoRegistro &r) { r.Tamano = "100"; }) << true
            << false
            << rechazo(deCampo("Peso", "Peso"), "tiene un tamaño que su tipo no ofrece (100)");
        // The stored Datos text joins the default and the configuration with ¶, so one inside
        // either value would shift the parts when read back. This row uses a later save and the
        // next one a first save, and both refuse.
        QTest::newRow("separador en configuración")
            << "DocumentoPrueba" << con(1, [](CampoRegistro &r) { r.DatosCONFIG = "a¶b"; }) << false
            << false << rechazo(deCampo("Peso", "Peso"), separador);
        QTest::newRow("separador en predeterminado")
            << "DocumentoPrueba" << con(0, [](CampoRegistro &r) { r.DatosPREDET = "¶"; }) << true
            << false << rechazo(deCampo("Motivo", "Motivo"), separador);
        // A default no entry could store, on every save; what fits is kept.
        const QString largo =
            "tiene un valor predeterminado más largo que su tamaño (100 caracteres)";
        const QString noCabe = "tiene un valor predeterminado que no cabe en su tamaño (Entero "
                               "(-32.768 a 32.767 ))";
        // The inner lambda captures valor by copy, while the outer one refers to con and the other
        // locals of this function.
        const auto predet = [&](int i, const QString &valor) {
            return con(i, [valor](CampoRegistro &r) { r.DatosPREDET = valor; });
        };
        // Motivo has size 100, so 101 characters are one too many. The same value is refused on a
        // later save in the next row, and exactly 100 characters pass in the one after it.
        QTest::newRow("texto más largo que su tamaño")
            << "DocumentoPrueba" << predet(0, QString(101, 'a')) << true << false
            << rechazo(deCampo("Motivo", "Motivo"), largo);
        QTest::newRow("texto más largo guardada")
            << "DocumentoPrueba" << predet(0, QString(101, 'a')) << false << false
            << rechazo(deCampo("Motivo", "Motivo"), largo);
        QTest::newRow("texto de su tamaño")
            << "DocumentoPrueba" << predet(0, QString(100, 'a')) << true << false << QString();
        // Peso has a range that ends at 32.767, so 32768 is the first whole number above it.
        QTest::newRow("escalonado fuera de su rango")
            << "DocumentoPrueba" << predet(1, "32768") << false << false
            << rechazo(deCampo("Peso", "Peso"), noCabe);
        // A default is read as a person wrote it and made whole as typing
        // makes it: within the range it fits, whatever the decimals; a lone
        // "." before three digits groups thousands.
        QTest::newRow("escalonado con decimales")
            << "DocumentoPrueba" << predet(1, "1,5") << true << false << QString();
        // Typed as a decimal just above the top of the range, 32767,5 rounds to 32768 and no
        // longer fits. 1,5 in the row before also has decimals but rounds to a value well inside.
        QTest::newRow("escalonado que redondea fuera")
            << "DocumentoPrueba" << predet(1, "32767,5") << true << false
            << rechazo(deCampo("Peso", "Peso"), noCabe);
        // The point before three digits groups thousands, so this is 32768 and is refused. Read as
        // a decimal it would be about 33 and would pass, so the row pins down the reading. By the
        // same rule 1.500 below means 1500, which fits.
        QTest::newRow("escalonado en miles") << "DocumentoPrueba" << predet(1, "32.768") << true
                                             << false << rechazo(deCampo("Peso", "Peso"), noCabe);
        QTest::newRow("escalonado en miles en su rango")
            << "DocumentoPrueba" << predet(1, "1.500") << true << false << QString();
        // The lower end of the range belongs to it.
        QTest::newRow("escalonado en su rango")
            << "DocumentoPrueba" << predet(1, "-32768") << true << false << QString();
        // Text that cannot be read as a number is not measured against the range, so it is
        // accepted.
        QTest::newRow("número que no es número")
            << "DocumentoPrueba" << predet(1, "abc") << true << false << QString();
        // Without a size there is no range to compare with, so 99999 passes. The row uses a later
        // save because a new structure would be refused first for the missing size.
        QTest::newRow("número sin tamaño") << "DocumentoPrueba" << con(1, [](CampoRegistro &r) {
            r.Tamano.clear();
            r.DatosPREDET = "99999";
        }) << false << false << QString();
        // Fuma is not a text type and has no size, so 300 characters in its default are not held
        // against any length.
        QTest::newRow("largo de texto en otro tipo")
            << "DocumentoPrueba" << predet(2, QString(300, 'a')) << true << false << QString();
        // The fields are good and the flag alone causes the refusal: a save replaces the stored
        // rows, so one made from a partial reading would lose those that were not read.
        QTest::newRow("incompleta") << "DocumentoPrueba" << bien << false << true
                                    << rechazo(documento("DocumentoPrueba"),
                                               "tiene campos guardados que no se pudieron leer, "
                                               "y guardarlo ahora los borraría");
    }

    // The title is fixed as 'Consulta' because the expected subjects built in the data function
    // contain it.
    void revisar()
    {
        QFETCH(QString, documento);
        QFETCH(QVector<CampoRegistro>, campos);
        QFETCH(bool, nueva);
        QFETCH(bool, incompleta);
        QFETCH(QString, mensaje);
        const RechazoGuardado r =
            revisarEstructura({documento, "Consulta", true}, campos, nueva, incompleta);
        // An accepted structure is turned into an empty string, so one comparison covers both
        // outcomes and a failure prints the unexpected message.
        QCOMPARE(r.hay() ? r.mensaje() : QString(), mensaje);
    }

    // What PostgreSQL would refuse with a raw error is refused first, alike
    // on both stores, and nothing is written.
    void valoresQueUnAlmacenNoGuarda_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("motivo");
        const QString reservado = "tiene un nombre que las tablas de datos reservan; use otro "
                                  "nombre";
        const QString fueraDeRango = "tiene una posición o un tamaño fuera de rango";
        const QString nulo = "tiene un carácter nulo, que no se puede guardar";
        // xmin is a hidden column that PostgreSQL gives each table, so a field cannot have that
        // name there. ctid in the next row is another, written in capitals to show that letter
        // case does not matter.
        QTest::newRow("columna de sistema") << 0 << "Campo"
                                            << "xmin" << reservado;
        QTest::newRow("ctid") << 1 << "Campo"
                              << "CTID" << reservado;
        QTest::newRow("tamaño largo sin lista")
            << 2 << "Tamano" << QString(51, 'x') << "tiene un tamaño de más de 50 caracteres";
        QTest::newRow("título largo")
            << 0 << "Titulo" << QString(51, 'x') << "tiene un título de más de 50 caracteres";
        // 1e25 still fits in a float, whose maximum is about 3.4e38, so being finite is not enough
        // to pass. The expected reason also shows that the range is checked before the page width,
        // which this value exceeds as well.
        QTest::newRow("posición enorme") << 1 << "MLateral"
                                         << "1e25" << fueraDeRango;
        QTest::newRow("alto infinito") << 2 << "TAlto"
                                       << "inf" << fueraDeRango;
        // The null is added as a QChar because a literal with \0 inside would end there when
        // converted from const char*.
        QTest::newRow("nulo en el título")
            << 0 << "Titulo" << QString("a") + QChar(0) + "b" << nulo;
        QTest::newRow("nulo en el predeterminado")
            << 0 << "DatosPREDET" << QString("x") + QChar(0) << nulo;
    }
    // Goes through the complete save, not just the check, to prove that the refusal comes before
    // any SQL fails.
    void valoresQueUnAlmacenNoGuarda()
    {
        QFETCH(int, fila);
        QFETCH(QString, columna);
        QFETCH(QString, valor);
        QFETCH(QString, motivo);
        QVector<CampoRegistro> campos = tresCampos();
        // A reference into the list that is saved, so the change made below reaches
        // guardarEstructura, and nombrarCampo(r) later names the field with its changed values.
        CampoRegistro &r = campos[fila];
        if (columna == "Campo")
            r.Campo = valor;
        else if (columna == "Tamano")
            r.Tamano = valor;
        else if (columna == "Titulo")
            r.Titulo = valor;
        else if (columna == "DatosPREDET")
            r.DatosPREDET = valor;
        else if (columna == "MLateral")
            r.MLateral = valor.toFloat();
        else
            r.TAlto = valor == "inf" ? std::numeric_limits<float>::infinity() : valor.toFloat();
        if (columna == "Tamano")
            r.Objeto = "FECHA"; // a kind without a size list
        const QStringList antes = foto();
        const ResultadoGuardado g =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true);
        QVERIFY(!g.ok);
        // A store error here would mean that the value had reached the database. The expected
        // outcome is a refusal with an empty error.
        QVERIFY2(!g.error.hayError(), qPrintable(g.error.descripcion));
        QCOMPARE(g.rechazo.motivo, motivo);
        QCOMPARE(g.rechazo.sujeto, nombrarCampo(r));
        QCOMPARE(foto(), antes);
    }

    // Follows a first save down to the stored form: one header row, one row for each field, and a
    // new data table with a column for each field.
    void primerGuardado()
    {
        const QVector<CampoRegistro> campos = tresCampos();
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion + r.rechazo.mensaje()));

        data::Conexion c(cadena());
        data::ResultadoBd q =
            c.consultar("SELECT Documento, Titulo, Activo FROM EstructuraDocumentos");
        QCOMPARE(q.filas.size(), 1);
        QCOMPARE(q.valor(0, "Titulo").toString(), QString("Consulta"));
        QVERIFY(q.valor(0, "Activo").toBool());
        q = c.consultar("SELECT Orden, Campo, MLateral, TAncho, TAlto, Datos, Requerido, Activo, "
                        "Formato, Tamaño FROM EstructuraDocumentosD WHERE Documento = ? ORDER BY "
                        "Orden",
                        {"DocumentoPrueba"});
        QCOMPARE(q.filas.size(), 3);
        const QStringList nombres = {"Motivo", "Peso", "Fuma"};
        for (int i = 0; i < 3; ++i) {
            // Orden starts at 1, while the list index starts at 0.
            QCOMPARE(q.valor(i, "Orden").toInt(), i + 1);
            QCOMPARE(q.valor(i, "Campo").toString(), nombres.at(i));
            // Measures are stored as text with a decimal comma. TAlto is the sensitive one: 0.8f
            // widened to double is about 0.800000012, so a plain conversion with many digits would
            // not give "0,8".
            QCOMPARE(q.valor(i, "MLateral").toString(), QString("2,5"));
            QCOMPARE(q.valor(i, "TAlto").toString(), QString("0,8"));
        }
        QCOMPARE(q.valor(0, "Requerido").toString(), QString("1"));
        QCOMPARE(q.valor(1, "Requerido").toString(), QString("0"));
        // Datos is a fixed mark, the default and the configuration, joined by ¶. Motivo has no
        // configuration, so its text ends in the separator; Peso gives "ZUV5", "0" and
        // "INC:1;MIN:0;MAX:300". A reader can therefore count on both separators being there.
        QCOMPARE(q.valor(0, "Datos").toString(), QString("ZUV5¶Control¶"));
        QCOMPARE(q.valor(1, "Datos").toString(), QString("ZUV5¶0¶INC:1;MIN:0;MAX:300"));
        QCOMPARE(q.valor(1, "Formato").toString(), QString("0,00"));
        QCOMPARE(q.valor(1, "Tamaño").toString(), QString("Entero (-32.768 a 32.767 )"));
        QVERIFY(q.valor(0, "Activo").toBool());
        QVERIFY(!q.valor(2, "Activo").toBool());

        // The data table starts with its two own columns and continues with the fields in
        // structure order. Fuma has a column too although it is inactive. Names are lowered before
        // comparing because the letter case reported may differ between stores.
        const QSqlRecord columnas = c.db().record(c.identificador("DocumentoPrueba"));
        QStringList hay;
        for (int i = 0; i < columnas.count(); ++i)
            hay << columnas.fieldName(i).toLower();
        QCOMPARE(hay, (QStringList{"nohistoria", "nodocumento", "motivo", "peso", "fuma"}));
    }

    // A later save, with nueva false and the previous title as last argument, has to replace the
    // field rows instead of adding to them, and to update the header in place.
    void guardadoPosterior()
    {
        QVector<CampoRegistro> campos = tresCampos();
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true).ok);
        // The order becomes Fuma, Peso, Motivo. Peso stays at index 1, so the title changed on the
        // next line is still that of Peso.
        std::swap(campos[0], campos[2]);
        campos[1].Titulo = "Peso en kg";
        const ResultadoGuardado r = guardarEstructura(
            cadena(), {"DocumentoPrueba", "Consulta 2", false}, campos, false, "Consulta");
        QVERIFY2(r.ok, qPrintable(r.error.descripcion + r.rechazo.mensaje()));
        const data::ResultadoBd q = data::Bd::consultar(
            cadena(), "SELECT Campo, Titulo FROM EstructuraDocumentosD ORDER BY Orden");
        // Three rows, not six: the rows of the first save are gone.
        QCOMPARE(q.filas.size(), 3);
        QCOMPARE(q.valor(0, "Campo").toString(), QString("Fuma"));
        QCOMPARE(q.valor(1, "Titulo").toString(), QString("Peso en kg"));
        QCOMPARE(q.valor(2, "Campo").toString(), QString("Motivo"));
        const data::ResultadoBd e =
            data::Bd::consultar(cadena(), "SELECT Titulo, Activo FROM EstructuraDocumentos");
        QCOMPARE(e.valor(0, "Titulo").toString(), QString("Consulta 2"));
        QVERIFY(!e.valor(0, "Activo").toBool());
    }

    // A first save that breaks at its second field row must leave nothing: no header, no first
    // field row and no data table. The neighbouring structure must come through untouched.
    void falloDeshaceTodo()
    {
        // A stored structure beside the one that fails.
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPruebaA", "Otra", true}, tresCampos(), true).ok);
        const QStringList antes = foto();
        fallarSegundaFila(true);
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPruebaB", "Consulta", true}, tresCampos(), true);
        // The trigger is removed before anything is verified, because a failing QVERIFY leaves the
        // function at once and the trigger would then break the saves of later tests.
        fallarSegundaFila(false);
        QVERIFY(!r.ok);
        // A failure of the store is reported in error and leaves rechazo empty, the reverse of a
        // refused structure. Callers can tell the two apart by this.
        QVERIFY(!r.rechazo.hay());
        QVERIFY(r.error.hayError());
        // The error's detail begins with the statement that failed, which also proves that the
        // trigger caused the failure and not an earlier step.
        QVERIFY(r.error.detalle.startsWith("INSERT INTO EstructuraDocumentosD"));
        QCOMPARE(foto(), antes);
    }

    // The counterpart for a stored structure. A later save replaces rows, so when it fails halfway
    // the old ones have to come back.
    void falloPosteriorConservaFilas()
    {
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, tresCampos(), true)
                .ok);
        const QStringList antes = foto();
        QVector<CampoRegistro> campos = tresCampos();
        // This title and the new document title below are both columns of the snapshot, so a save
        // that kept part of its work would be seen.
        campos[0].Titulo = "Cambiado";
        fallarSegundaFila(true);
        const ResultadoGuardado r = guardarEstructura(
            cadena(), {"DocumentoPrueba", "Nuevo título", true}, campos, false, "Consulta");
        fallarSegundaFila(false);
        QVERIFY(!r.ok);
        QCOMPARE(foto(), antes);
    }

    // Structures whose entries could never be stored: a field off the page or
    // calculated fields that read each other. Hidden fields hold nothing up.
    void sinEntradasPosibles_data()
    {
        QTest::addColumn<QVector<CampoRegistro>>("campos");
        QTest::addColumn<QString>("mensaje");
        // Both %1 marks are filled by a single arg call, which gives the title and the internal
        // name the same word. That works because campo derives one from the other.
        const QString fuera = "¡Upps lo siento!, no se puede guardar el documento: el campo "
                              "'Título de %1' (%1) no cabe en la página: el margen lateral más el "
                              "ancho no pueden pasar de 20,0 cm";
        const QString negativo = "¡Upps lo siento!, no se puede guardar el documento: el campo "
                                 "'Título de %1' (%1) tiene una posición negativa: los márgenes "
                                 "lateral y superior no pueden ser menores que 0";
        auto cambiado = [](int i, auto cambio) {
            QVector<CampoRegistro> c = tresCampos();
            cambio(c[i]);
            return c;
        };
        // For a calculated field, DatosCONFIG holds the formula, with the names of the fields it
        // reads in square brackets.
        auto calculado = [](const QString &nombre, const QString &formula, bool activo = true) {
            CampoRegistro r = campo(nombre, "CPOCA", "");
            r.DatosPREDET = "0";
            r.DatosCONFIG = formula;
            r.Activo = activo;
            return r;
        };
        QTest::newRow("lateral a 30 cm")
            << cambiado(0, [](CampoRegistro &r) { r.MLateral = 30; }) << fuera.arg("Motivo");
        // 14.8 plus the width of 5.25 is 20.05 cm, just over 20. The next row uses 14.7, which
        // ends at 19.95 and is accepted.
        QTest::newRow("pasa el borde")
            << cambiado(1, [](CampoRegistro &r) { r.MLateral = 14.8f; }) << fuera.arg("Peso");
        QTest::newRow("hasta el borde")
            << cambiado(1, [](CampoRegistro &r) { r.MLateral = 14.7f; }) << QString();
        QTest::newRow("superior negativo")
            << cambiado(0, [](CampoRegistro &r) { r.MSuperior = -0.1f; }) << negativo.arg("Motivo");
        QTest::newRow("lateral negativo")
            << cambiado(1, [](CampoRegistro &r) { r.MLateral = -1; }) << negativo.arg("Peso");
        // The same 30 cm that is refused for Motivo passes for Fuma, because Fuma is inactive.
        QTest::newRow("oculto fuera")
            << cambiado(2, [](CampoRegistro &r) { r.MLateral = 30; }) << QString();
        QTest::newRow("se leen entre sí")
            << (tresCampos() << calculado("cpo1", "[cpo2]+1") << calculado("cpo2", "[cpo1]+1"))
            << "¡Upps lo siento!, no se puede guardar el documento: los campos calculados "
               "'Título de cpo1' (cpo1) y 'Título de cpo2' (cpo2) se leen entre sí, y así "
               "ninguno se puede calcular";
        QTest::newRow("se lee a sí mismo")
            << (tresCampos() << calculado("cpo1", "[cpo1]+1"))
            << "¡Upps lo siento!, no se puede guardar el documento: el campo calculado "
               "'Título de cpo1' (cpo1) se lee a sí mismo, y así no se puede calcular";
        // cpoA reads cpoB, cpoB reads cpoC and cpoC reads cpoA. cpoT is read by cpoB but reads
        // only Peso, so it is not part of the cycle and must not be named. The message lists the
        // members in structure order, not in the order in which they read each other.
        QTest::newRow("ciclo de tres")
            << (tresCampos() << calculado("cpoA", "[cpoB]*2") << calculado("cpoT", "[Peso]+1")
                             << calculado("cpoB", "[cpoC]+[cpoT]") << calculado("cpoC", "([cpoA])"))
            << "¡Upps lo siento!, no se puede guardar el documento: los campos calculados "
               "'Título de cpoA' (cpoA), 'Título de cpoB' (cpoB) y 'Título de cpoC' (cpoC) se "
               "leen entre sí, y así ninguno se puede calcular";
        // cpo1 reads a calculated field that comes after it in the list. That is allowed, since
        // there is an order in which both can be worked out: cpo2 first, then cpo1.
        QTest::newRow("en cadena")
            << (tresCampos() << calculado("cpo1", "[cpo2]+1") << calculado("cpo2", "[Peso]*2"))
            << QString();
        // A hidden field makes no cycle, but is on no entry's page either:
        // the formula reading it could never be worked out.
        QTest::newRow("ciclo por un campo oculto")
            << (tresCampos() << calculado("cpo1", "[cpo2]+1")
                             << calculado("cpo2", "[cpo1]+1", false))
            << "¡Upps lo siento!, no se puede guardar el documento: el campo 'Título de cpo1' "
               "(cpo1) tiene una fórmula que no se puede calcular («[cpo2]+1»). No se encontró "
               "el campo 'cpo2'.";
        const QString formula = "¡Upps lo siento!, no se puede guardar el documento: el campo "
                                "'Título de cpo1' (cpo1) tiene una fórmula que no se puede "
                                "calcular («%1»). %2";
        // A default may be written with a decimal comma, but a formula may not: its numbers are
        // whole. The two-argument arg fills both marks in one pass, so the inserted formula text
        // is not searched for marks again.
        QTest::newRow("fórmula con decimales")
            << (tresCampos() << calculado("cpo1", "[Peso]*1,5"))
            << formula.arg("[Peso]*1,5",
                           "La fórmula incluye operadores o caracteres no reconocidos («,»): "
                           "solo puede tener campos entre corchetes, números enteros, los "
                           "operadores + - * / \\ ^, paréntesis y espacios.");
        QTest::newRow("fórmula sin cerrar") << (tresCampos() << calculado("cpo1", "([Peso]*2"))
                                            << formula.arg("([Peso]*2", "Se esperaba ')'.");
        QTest::newRow("fórmula de un campo que no hay")
            << (tresCampos() << calculado("cpo1", "[Talla]*2"))
            << formula.arg("[Talla]*2", "No se encontró el campo 'Talla'.");
        // The divisor is made of constants, so the division by zero is there whatever the entry
        // contains and can be found when the structure is saved.
        QTest::newRow("fórmula que divide por cero")
            << (tresCampos() << calculado("cpo1", "7/(2-2)"))
            << formula.arg("7/(2-2)", "División por cero.");
        // Line breaks inside a formula are treated like spaces.
        QTest::newRow("fórmula en dos líneas")
            << (tresCampos() << calculado("cpo1", "[Peso]\r\n*2")) << QString();
        // An empty formula is not an error, and neither is one that reads no field, as in the next
        // row.
        QTest::newRow("fórmula vacía") << (tresCampos() << calculado("cpo1", "")) << QString();
        QTest::newRow("fórmula de números")
            << (tresCampos() << calculado("cpo1", "7/2")) << QString();
        // The same formula is refused above in an active field. A hidden field's formula is not
        // checked.
        QTest::newRow("fórmula con decimales en un campo oculto")
            << (tresCampos() << calculado("cpo1", "[Peso]*1,5", false)) << QString();
        QTest::newRow("oculto que lee a otro")
            << (tresCampos() << calculado("cpo1", "[Peso]+1")
                             << calculado("cpo2", "[cpo1]+1", false))
            << QString();
    }

    // An empty message means that the save must succeed, and the store is not compared then
    // because it has changed. In the other case the message must match and the snapshot must stay
    // the same.
    void sinEntradasPosibles()
    {
        QFETCH(QVector<CampoRegistro>, campos);
        QFETCH(QString, mensaje);
        const QStringList antes = foto();
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, campos, true);
        QVERIFY2(!r.error.hayError(), qPrintable(r.error.descripcion));
        if (mensaje.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.rechazo.mensaje()));
            return;
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.rechazo.mensaje(), mensaje);
        QCOMPARE(foto(), antes);
    }

    // Refusals that depend on what the store already holds: names and titles of other structures,
    // and existing tables. They are compared ignoring letter case, and the message quotes the
    // other document's name as it is stored.
    void rechazosSinEscribir_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<bool>("nueva");
        QTest::addColumn<QString>("mensaje");
        const QString upps = "¡Upps lo siento!, no se puede guardar el documento: ";
        QTest::newRow("homónimo en otras letras")
            << "documentopruebaA"
            << "Nueva" << true
            << upps + "el documento 'Nueva' (documentopruebaA) tiene el mismo nombre interno que "
                      "otro documento (DocumentoPruebaA)";
        QTest::newRow("nombre de una tabla")
            << "Documentos"
            << "Nueva" << true
            << upps + "el documento 'Nueva' (Documentos) tiene por nombre interno el de una tabla "
                      "del programa; use otro nombre";
        // Pacientes is a table found in the store, while Documentos in the row above belongs to
        // the program's own names. The two cases have different messages.
        QTest::newRow("tabla del almacén")
            << "Pacientes"
            << "Nueva" << true
            << upps + "el documento 'Nueva' (Pacientes) tiene por nombre interno el de una tabla "
                      "del almacén; use otro nombre";
        QTest::newRow("título de otra, nueva")
            << "DocumentoPruebaB"
            << "OTRA consulta" << true
            << upps + "el documento 'OTRA consulta' (DocumentoPruebaB) tiene el mismo título que "
                      "otro documento (DocumentoPruebaA)";
        // A stored structure that takes the title of another one. DocumentoPruebaC was saved as
        // Tercera, so the clash is with DocumentoPruebaA and not with itself.
        QTest::newRow("título de otra, guardada")
            << "DocumentoPruebaC"
            << "otra Consulta" << false
            << upps + "el documento 'otra Consulta' (DocumentoPruebaC) tiene el mismo título que "
                      "otro documento (DocumentoPruebaA)";
    }

    void rechazosSinEscribir()
    {
        QFETCH(QString, documento);
        QFETCH(QString, titulo);
        QFETCH(bool, nueva);
        QFETCH(QString, mensaje);
        // The rows need both structures in place: A is the one they clash with, and C is the one
        // that the last row saves again. The snapshot is taken after these saves so that they do
        // not count as changes.
        QVERIFY(guardarEstructura(cadena(), {"DocumentoPruebaA", "Otra consulta", true},
                                  tresCampos(), true)
                    .ok);
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPruebaC", "Tercera", true}, tresCampos(), true)
                .ok);
        const QStringList antes = foto();
        const ResultadoGuardado r =
            guardarEstructura(cadena(), {documento, titulo, true}, tresCampos(), nueva, "Tercera");
        QVERIFY(!r.ok);
        QCOMPARE(r.rechazo.mensaje(), mensaje);
        QCOMPARE(foto(), antes);
    }

    // Every refusal of a structure, on every road (the save's checks, the
    // store's, the import's reading, the export), names the field by its
    // title, with its internal name, or the structure by its title, and
    // says what is wrong; the file's own faults say what is wrong with it.
    void cadaRechazoNombraTituloYMotivo_data()
    {
        // Each row gives the road, the input for that road and the expected text. Import rows fill
        // archivo and leave the rest empty; the others do the opposite.
        QTest::addColumn<Via>("via");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QVector<CampoRegistro>>("campos");
        QTest::addColumn<QStringList>("archivo"); // Importar: the file's lines
        QTest::addColumn<QString>("texto");
        const QVector<CampoRegistro> bien = tresCampos();
        const auto con = [&](int i, auto cambio) {
            QVector<CampoRegistro> c = bien;
            cambio(c[i]);
            return c;
        };
        // These openings end in a space and include the subject, so a row adds just the reason.
        // They cannot be used when the row changes the title or the name, and such rows write the
        // subject in full.
        const QString motivo = "el campo 'Título de Motivo' (Motivo) ";
        const QString peso = "el campo 'Título de Peso' (Peso) ";
        const QString fuma = "el campo 'Título de Fuma' (Fuma) ";
        const QString documento = "el documento 'Consulta' (DocumentoPrueba) ";
        // The parameter documento, an internal name, hides the outer string of the same name,
        // which is the opening of a message. Inside the lambda it is the name; in the calls below,
        // documento is the message text.
        const auto guardar = [&](const char *fila, const QVector<CampoRegistro> &campos,
                                 const QString &texto, Via via = Via::Guardar,
                                 const QString &titulo = "Consulta",
                                 const QString &documento = "DocumentoPrueba") {
            QTest::newRow(fila) << via << documento << titulo << campos << QStringList() << texto;
        };
        QVector<CampoRegistro> muchos;
        for (int i = 1; i <= 255; ++i)
            muchos << campo(QString("c%1").arg(i), "TXTAM");
        guardar("255 campos", muchos,
                documento + "tiene 255 campos, y un documento no puede tener más de 254");
        guardar("incompleta", bien,
                documento + "tiene campos guardados que no se pudieron leer, y guardarlo ahora "
                            "los borraría",
                Via::RevisarIncompleta);
        guardar("separador", con(1, [](CampoRegistro &r) { r.DatosCONFIG = "a¶b"; }),
                peso + "tiene el carácter ¶ en su valor predeterminado o en su configuración, y "
                       "ese carácter separa lo que se guarda");
        // The title contains a null character, and the message shows U+FFFD in its place, so the
        // text can be displayed and the user sees where it is.
        guardar("nulo en el título del documento", bien,
                "el documento 'Con\uFFFDsulta' (DocumentoPrueba) tiene en el título un carácter "
                "nulo, que no se puede guardar",
                Via::Guardar, QString("Con") + QChar(0) + "sulta");
        guardar("nulo en un campo",
                con(0, [](CampoRegistro &r) { r.DatosPREDET = QString("x") + QChar(0); }),
                motivo + "tiene un carácter nulo, que no se puede guardar");
        guardar("tamaño largo",
                con(2,
                    [](CampoRegistro &r) {
                        r.Objeto = "FECHA";
                        r.Tamano = QString(51, 'x');
                    }),
                fuma + "tiene un tamaño de más de 50 caracteres");
        guardar("título largo", con(0, [](CampoRegistro &r) { r.Titulo = QString(51, 't'); }),
                "el campo '" + QString(51, 't') +
                    "' (Motivo) tiene un título de más de 50 caracteres");
        guardar("formato largo", con(1, [](CampoRegistro &r) { r.Formato = QString(256, '0'); }),
                peso + "tiene un formato de más de 255 caracteres");
        guardar("alto infinito",
                con(2, [](CampoRegistro &r) { r.TAlto = std::numeric_limits<float>::infinity(); }),
                fuma + "tiene una posición o un tamaño fuera de rango");
        guardar("texto más largo que su tamaño",
                con(0, [](CampoRegistro &r) { r.DatosPREDET = QString(101, 'a'); }),
                motivo + "tiene un valor predeterminado más largo que su tamaño (100 caracteres)");
        guardar("número fuera de su tamaño",
                con(1, [](CampoRegistro &r) { r.DatosPREDET = "32768"; }),
                peso + "tiene un valor predeterminado que no cabe en su tamaño (Entero (-32.768 "
                       "a 32.767 ))");
        // Without a title the subject becomes "el campo sin título" followed by the internal name,
        // so the field can still be found.
        guardar("campo sin título",
                con(1,
                    [](CampoRegistro &r) {
                        r.Titulo.clear();
                        r.DatosPREDET = "32.768";
                    }),
                "el campo sin título (Peso) tiene un valor predeterminado que no cabe en su "
                "tamaño (Entero (-32.768 a 32.767 ))");
        guardar("nombre de campo no válido", con(1, [](CampoRegistro &r) { r.Campo = "x;DROP"; }),
                "el campo 'Título de Peso' (x;DROP) tiene un nombre no válido: de 1 a 20 "
                "caracteres, solo letras sin tilde y números, empezando por una letra");
        guardar("nombre de campo reservado",
                con(0, [](CampoRegistro &r) { r.Campo = "nohistoria"; }),
                "el campo 'Título de Motivo' (nohistoria) tiene por nombre nohistoria, una "
                "columna que cada documento ya tiene; use otro nombre");
        guardar("nombre de campo repetido", con(2, [](CampoRegistro &r) { r.Campo = "PESO"; }),
                "el campo 'Título de Fuma' (PESO) tiene el mismo nombre que otro campo del "
                "documento");
        guardar("tipo desconocido", con(2, [](CampoRegistro &r) { r.Objeto = "Texto corto"; }),
                fuma + "es de un tipo que el programa no conoce (Texto corto)");
        guardar("tamaño que el tipo no ofrece", con(1, [](CampoRegistro &r) { r.Tamano = "100"; }),
                peso + "tiene un tamaño que su tipo no ofrece (100)");
        guardar("sin tamaño", con(0, [](CampoRegistro &r) { r.Tamano.clear(); }),
                motivo + "no tiene tamaño, y su tipo lo pide");
        guardar("fuera de la página", con(1, [](CampoRegistro &r) { r.MLateral = 14.8f; }),
                peso + "no cabe en la página: el margen lateral más el ancho no pueden pasar de "
                       "20,0 cm");
        guardar("lateral negativo", con(0, [](CampoRegistro &r) { r.MLateral = -0.5f; }),
                motivo + "tiene una posición negativa: los márgenes lateral y superior no "
                         "pueden ser menores que 0");
        guardar("superior negativo", con(1, [](CampoRegistro &r) { r.MSuperior = -0.1f; }),
                peso + "tiene una posición negativa: los márgenes lateral y superior no pueden "
                       "ser menores que 0");
        // These two have titles unlike their internal names, to show that the message about a
        // cycle uses both. cpo1 reads cpo2 and cpo2 reads cpo1.
        CampoRegistro total = campo("cpo1", "CPOCA", "");
        total.Titulo = "Total";
        total.DatosCONFIG = "[cpo2]+1";
        CampoRegistro suma = campo("cpo2", "CPOCA", "");
        suma.Titulo = "Suma";
        suma.DatosCONFIG = "[cpo1]*2";
        guardar("calculados en ciclo", bien + QVector<CampoRegistro>{total, suma},
                "los campos calculados 'Total' (cpo1) y 'Suma' (cpo2) se leen entre sí, y así "
                "ninguno se puede calcular");
        // On this road the test first stores DocumentoPrueba as 'Consulta' and then saves it again
        // with the title that DocumentoPruebaA already has.
        guardar("título de otro", bien,
                "el documento 'Otra consulta' (DocumentoPrueba) tiene el mismo título que otro "
                "documento (DocumentoPruebaA)",
                Via::GuardarGuardada, "Otra consulta");
        guardar("nombre de otro", bien,
                "el documento 'Nueva' (documentopruebaa) tiene el mismo nombre interno que otro "
                "documento (DocumentoPruebaA)",
                Via::Guardar, "Nueva", "documentopruebaa");
        guardar("nombre de una tabla del almacén", bien,
                "el documento 'Nueva' (Pacientes) tiene por nombre interno el de una tabla del "
                "almacén; use otro nombre",
                Via::Guardar, "Nueva", "Pacientes");
        guardar("nombre de una tabla del programa", bien,
                "el documento 'Nueva' (DocumentosC) tiene por nombre interno el de una tabla del "
                "programa; use otro nombre",
                Via::Guardar, "Nueva", "DocumentosC");

        // The file an export of `bien` writes, changed.
        const QStringList escrito = lineasExportacion("DocumentoPrueba", "Consulta", bien).lineas;
        const auto importar = [&](const char *fila, auto cambio, const QString &texto) {
            QStringList l = escrito;
            cambio(l);
            QTest::newRow(fila) << Via::Importar << QString() << QString()
                                << QVector<CampoRegistro>() << l << texto;
        };
        const auto valor = [](int linea, int posicion, const QString &nuevo) {
            // Captured by copy, since the arguments no longer exist when importar runs the change.
            return [=](QStringList &l) {
                QStringList v = l[linea].split(kSeparador);
                v[posicion] = nuevo;
                l[linea] = v.join(kSeparador);
            };
        };
        importar(
            "archivo vacío", [](QStringList &l) { l.clear(); }, "(línea 1) el archivo está vacío");
        importar(
            "nombre interno no válido", [](QStringList &l) { l[0] = "Documento X"; },
            "(línea 1) el documento 'Consulta' (Documento X) tiene un nombre interno no "
            "válido: de 1 a 30 caracteres, solo letras sin tilde y números, empezando por una "
            "letra");
        importar(
            "sin título", [](QStringList &l) { l = l.mid(0, 1); },
            "(línea 2) el archivo termina antes del título del documento");
        importar(
            "título del documento largo", [](QStringList &l) { l[1] = QString(31, 'T'); },
            "(línea 2) el documento '" + QString(31, 'T') +
                "' (DocumentoPrueba) tiene un título de más de 30 caracteres");
        importar(
            "sin [SQL]", [](QStringList &l) { l = l.mid(0, 5); },
            "(línea 6) el archivo termina antes de la línea [SQL]");
        // One more value at the end of the line of Peso makes 14 where 13 are expected.
        importar(
            "catorce valores", [](QStringList &l) { l[3] += kSeparador + "x"; },
            "(línea 4) " + peso + "tiene 14 valores en su línea, y un campo tiene 13");
        importar("centímetros ilegibles", valor(2, 5, "ancho"),
                 "(línea 3) " + motivo +
                     "tiene un ancho que no es un número de centímetros "
                     "(ancho)");
        importar("bandera ilegible", valor(4, 12, "Quizás"),
                 "(línea 5) " + fuma +
                     "tiene como «disponible» un valor que no es verdadero ni "
                     "falso (Quizás)");
        importar("requerido ilegible", valor(3, 11, "2"),
                 "(línea 4) " + peso +
                     "tiene como «requerido» un valor que no es verdadero ni "
                     "falso (2)");
        importar("título de campo largo", valor(3, 1, QString(51, 'p')),
                 "(línea 4) el campo '" + QString(51, 'p') +
                     "' (Peso) tiene un título de más de 50 caracteres");
        importar("tipo desconocido", valor(4, 2, "XXXXX"),
                 "(línea 5) " + fuma + "es de un tipo que el programa no conoce (XXXXX)");
        // motivo repeats Motivo in another letter case. The later line is the one reported.
        importar("nombre repetido", valor(4, 0, "motivo"),
                 "(línea 5) el campo 'Título de Fuma' (motivo) tiene el mismo nombre que otro "
                 "campo del documento");
        importar(
            "más de 254 campos",
            [&](QStringList &l) {
                QStringList campos;
                for (int i = 1; i <= 255; ++i)
                    campos << QString("c%1").arg(i) + kSeparador + "T" + kSeparador + "TXTAM";
                l = l.mid(0, 2) + campos + l.mid(5);
            },
            "(línea 257) " + documento + "tiene más de 254 campos");

        const auto exportar = [&](const char *fila, const QString &titulo,
                                  const QVector<CampoRegistro> &campos, const QString &texto) {
            QTest::newRow(fila) << Via::Exportar << "DocumentoPrueba" << titulo << campos
                                << QStringList() << texto;
        };
        // The export accepts a limited set of characters, and ≥ is outside it. The same holds for
        // ≠ in the document's title below.
        exportar("carácter ajeno en un valor", "Consulta",
                 con(0, [](CampoRegistro &r) { r.DatosPREDET = "≥ 5"; }),
                 motivo + "tiene en sus valores un carácter que el archivo no admite (≥)");
        // The separator cannot appear in a value because it would split the line into more values
        // when the file is read.
        exportar("separador en un título", "Consulta",
                 con(2, [](CampoRegistro &r) { r.Titulo = "a¶b"; }),
                 "el campo 'a¶b' (Fuma) tiene en sus valores un carácter que el archivo no admite "
                 "(¶)");
        exportar("carácter ajeno en el título del documento", "Consulta ≠", bien,
                 "el documento 'Consulta ≠' (DocumentoPrueba) tiene en el título un carácter que "
                 "el archivo no admite (≠)");
    }

    // Brings each road to one string, dicho, so that a single comparison at the end covers them.
    // For an import the line number is put in front, as in the expected texts.
    void cadaRechazoNombraTituloYMotivo()
    {
        QFETCH(Via, via);
        QFETCH(QString, documento);
        QFETCH(QString, titulo);
        QFETCH(QVector<CampoRegistro>, campos);
        QFETCH(QStringList, archivo);
        QFETCH(QString, texto);
        QString dicho;
        if (via == Via::Importar) {
            const Importacion r = leerExportacion(archivo);
            QVERIFY(!r.ok);
            dicho = QString("(línea %1) ").arg(r.linea) + r.rechazo.texto();
        } else if (via == Via::Exportar) {
            const Exportacion x = lineasExportacion(documento, titulo, campos);
            // A refused export must hand back no lines, so that a partial file cannot be written
            // from them.
            QVERIFY(!x.ok && x.lineas.isEmpty());
            dicho = x.rechazo.texto();
        } else if (via == Via::RevisarIncompleta) {
            dicho = revisarEstructura({documento, titulo, true}, campos, false, true).texto();
        } else {
            // Stored on each save row because the ones about repeated names and titles need
            // another document to clash with. It does not affect the others.
            QVERIFY(guardarEstructura(cadena(), {"DocumentoPruebaA", "Otra consulta", true},
                                      tresCampos(), true)
                        .ok);
            // The two save roads differ in this flag. When it is false the document has to exist
            // beforehand, so it is stored here as 'Consulta', the title passed later as the
            // previous one.
            const bool nueva = via == Via::Guardar;
            if (!nueva)
                QVERIFY(
                    guardarEstructura(cadena(), {documento, "Consulta", true}, tresCampos(), true)
                        .ok);
            const QStringList antes = foto();
            const ResultadoGuardado g =
                guardarEstructura(cadena(), {documento, titulo, true}, campos, nueva, "Consulta");
            QVERIFY(!g.ok);
            QVERIFY2(!g.error.hayError(), qPrintable(g.error.descripcion));
            // The full message is the fixed opening followed by texto(), so the rows need to give
            // just the second part.
            QCOMPARE(g.rechazo.mensaje(),
                     "¡Upps lo siento!, no se puede guardar el documento: " + g.rechazo.texto());
            QCOMPARE(foto(), antes);
            dicho = g.rechazo.texto();
        }
        QCOMPARE(dicho, texto);
    }

    // One rule for a field's name on both roads that bring one into the
    // store, the save of a new structure and the import of a structure
    // file: a number field "Peso" named by every name they refuse, in every
    // letter case, read by a calculated field; and the words a store
    // reserves and the ordinary names beside them, which keep working, each
    // a column of the data table.
    void nombreDeCampo_data()
    {
        QTest::addColumn<Via>("via");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("motivo"); // empty: the name is taken
        // Adds two rows for each name, one for the save and one for the import, with the same
        // expected reason. That keeps both roads under one rule.
        const auto filas = [](const QString &nombre, const QString &motivo) {
            for (const Via via : {Via::Guardar, Via::Importar})
                QTest::addRow("%s %s", via == Via::Guardar ? "guardar" : "importar",
                              qPrintable(nombre))
                    << via << nombre << motivo;
        };
        // Fecha gets its own reason when written exactly like this, because a formula would read
        // it as the page's date. Its other letter cases fall under the general reason for fixed
        // columns, which quotes the name as typed.
        for (const QString &nombre : nombrescampo::enTodaForma(nombrescampo::kColumnasFijas))
            filas(nombre, nombre == "Fecha"
                              ? QString("tiene por nombre Fecha, el de la fecha de la página: un "
                                        "cálculo que lo nombre leería esa fecha y no este campo; "
                                        "use otro nombre")
                              : QString("tiene por nombre %1, una columna que cada documento ya "
                                        "tiene; use otro nombre")
                                    .arg(nombre));
        for (const QString &nombre : nombrescampo::enTodaForma(nombrescampo::kDelSistema))
            filas(nombre, "tiene un nombre que las tablas de datos reservan; use otro nombre");
        // Refused where a person names a new field; a structure that has one
        // keeps it, quoted in its data table.
        for (const QString &nombre : nombrescampo::enTodaForma(nombrescampo::kReservadas))
            filas(nombre, QString());
        // Each name breaks one part of the rule: a space, a letter outside the plain alphabet, a
        // digit at the start, an underscore, and 21 characters where 20 are allowed.
        for (const QString &nombre :
             QStringList{"cpo a", "cpoñ", "1cpo", "cpo_1", QString(21, 'x')})
            filas(nombre, "tiene un nombre no válido: de 1 a 20 caracteres, solo letras sin "
                          "tilde y números, empezando por una letra");
        for (const QString &nombre : nombrescampo::kComunes)
            filas(nombre, QString());
    }

    void nombreDeCampo()
    {
        QFETCH(Via, via);
        QFETCH(QString, nombre);
        QFETCH(QString, motivo);
        // The internal name is cpoPeso and the title Peso, so the text replacement in the import
        // branch can change the name without touching the title.
        CampoRegistro peso = campo("cpoPeso", "NUMER", "Byte (0 a 255)");
        peso.Titulo = "Peso";
        peso.DatosPREDET = "7";
        CampoRegistro doble = campo("cpoDoble", "CPOCA", "");
        doble.Titulo = "Doble";
        doble.DatosCONFIG = "[cpoPeso]*2";
        const QString esperado = "el campo 'Peso' (" + nombre + ") " + motivo;
        if (via == Via::Importar) {
            // The file as an export writes it, the field then named by hand.
            QStringList lineas =
                lineasExportacion("DocumentoPrueba", "Consulta", {peso, doble}).lineas;
            // Two header lines, two fields and two closing lines. The size is checked first
            // because the next lines use fixed indexes for the fields.
            QCOMPARE(lineas.size(), 6);
            lineas[2].replace("cpoPeso", nombre);
            // The formula has to follow the new name. Otherwise it would read a field that does
            // not exist, and an accepted name could fail for that reason.
            lineas[3].replace("[cpoPeso]", "[" + nombre + "]");
            const Importacion r = leerExportacion(lineas);
            if (motivo.isEmpty()) {
                QVERIFY2(r.ok, qPrintable(r.rechazo.texto()));
                QCOMPARE(r.campos.value(0).Campo, nombre);
            } else {
                QVERIFY(!r.ok);
                QCOMPARE(r.linea, 3);
                QCOMPARE(r.rechazo.texto(), esperado);
            }
            return;
        }
        peso.Campo = nombre;
        doble.DatosCONFIG = "[" + nombre + "]*2";
        const QStringList antes = foto();
        const ResultadoGuardado g =
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, {peso, doble}, true);
        if (!motivo.isEmpty()) {
            QVERIFY(!g.ok);
            QCOMPARE(g.rechazo.texto(), esperado);
            QCOMPARE(foto(), antes);
            return;
        }
        QVERIFY2(g.ok, qPrintable(g.rechazo.texto() + g.error.descripcion));
        // The data table has the field's column, under its name.
        data::Conexion c(cadena());
        // The name is quoted through identificador, without which a word reserved by SQL could not
        // be selected. A query that runs without error is enough to prove that the column exists.
        const data::ResultadoBd q = c.consultar("SELECT " + c.identificador(nombre) + " FROM " +
                                                c.identificador("DocumentoPrueba"));
        QVERIFY2(q.ok, qPrintable(q.error.descripcion));
    }

    // Each row repeats one value in another letter case and keeps the other one distinct, so a
    // failure can be traced to the name or to the title.
    void almacenNoDistingueMayusculas_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("nombre") << "documentopruebaa"
                                << "Otro";
        QTest::newRow("título") << "DocumentoPruebaB"
                                << "CONSULTA";
    }

    // Inserts straight into the table, past the checks of guardarEstructura, to show that the
    // store itself refuses names and titles that differ in letter case alone.
    void almacenNoDistingueMayusculas()
    {
        QFETCH(QString, documento);
        QFETCH(QString, titulo);
        QVERIFY(m_clinica->ejecutar("INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) "
                                    "VALUES (?, ?, ?)",
                                    {"DocumentoPruebaA", "Consulta", true}));
        const data::ResultadoBd r = data::Bd::ejecutar(
            cadena(),
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {documento, titulo, true});
        QVERIFY(!r.ok);
    }

    // A document's own title must not count as taken when it is saved again, even if the letter
    // case has changed.
    void suTituloNoEsRepetido()
    {
        QVERIFY(
            guardarEstructura(cadena(), {"DocumentoPrueba", "Consulta", true}, tresCampos(), true)
                .ok);
        // The last argument is the document to leave out, and it is matched ignoring case too:
        // 'documentoprueba' excludes DocumentoPrueba. An empty one excludes nothing, so the same
        // search below finds it.
        const Repetido propio = buscarRepetido(cadena(), "Titulo", "CONSULTA", "documentoprueba");
        QVERIFY(propio.ok);
        QCOMPARE(propio.encontrado, QString());
        const Repetido otro = buscarRepetido(cadena(), "Titulo", "CONSULTA", QString());
        QCOMPARE(otro.encontrado, QString("DocumentoPrueba"));
        // The same rule through a complete save: 'Consulta' becomes 'consulta' and is accepted.
        QCOMPARE(guardarEstructura(cadena(), {"DocumentoPrueba", "consulta", true}, tresCampos(),
                                   false, "Consulta")
                     .ok,
                 true);
    }
};

// Generates the main function that runs the slots. The .moc file is included after it because the
// class with Q_OBJECT is declared in a .cpp file, so its generated code must be compiled here,
// where the class is visible.
QTEST_MAIN(TstGuardarEstructura)
#include "tst_guardarestructura.moc"
