/*
 * Runs the batch printing of a patient's ticked documents against a small clinic database and
 * checks the PDFs, the previews, the log and the error windows. initTestCase() stores numbered
 * entries of several structures, and the tests pick them through rows built by fila() and seis().
 * Previews are modal, so init() installs a handler that copies the loaded report into m_vistas and
 * closes the window at once; tests then examine the copies. Printed runs go to test printers whose
 * PDFs are read back as text or as placed words. cleanup() puts the fixture's own handler back.
 */
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "engine/APLwSysRep.h"
#include "engine/Disenos.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "engine/Motor.h"
#include "fixtures/ClinicaPrueba.h"
#include "printing/ImpresionLote.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "printing/SalidaPrueba.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace printing;

namespace
{

// One report as the modal host received it: its caption and every control
// of every band by "<band>:<name>".
struct Vista {
    QString caption;
    QMap<QString, engine::Control> controles;
    // Keyed by control name alone, without the band, unlike the map above.
    QMap<QString, QRectF> lugares; // where each control of page 1 prints, in points
    const engine::Control &c(int banda, const QString &nombre) const
    {
        // Static, so the reference handed back for an unknown key stays valid after the call. A
        // control that was not captured therefore reads as a default one instead of crashing the
        // test.
        static const engine::Control ninguno;
        auto it = controles.find(QString("%1:%2").arg(banda).arg(nombre));
        return it == controles.end() ? ninguno : *it;
    }
};

} // namespace

// Printing and previewing the ticked documents of a patient in one run.
class TstImpresionLote : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the Referencias folder that init() names in the session; it lives as long as the test
    // object.
    QTemporaryDir m_datos;
    qint64 m_tamRegistro = 0;
    // One entry per preview window, in the order they opened; emptied before each test.
    QVector<Vista> m_vistas;
    std::function<int(QDialog &)> m_errores; // the fixture's: error windows written down

    // Adds one field to a structure. Measures are stored as text in centimetres: the top is twice
    // the order, so field 3 sits at "6", and the width is 8. Side and height are QVariant so that
    // a test can store NULL.
    bool campo(const QString &estructura, int orden, const QString &nombre, const QString &objeto,
               const QVariant &lateral, const QVariant &alto, const QString &formato = QString())
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {estructura, orden, nombre, "Título " + nombre, objeto, lateral,
             QString::number(orden * 2), "8", alto, formato, "ZUV5¶¶", "0", true});
    }

    bool estructura(const QString &nombre, const QString &titulo)
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {nombre, titulo, true});
    }

    // Writes only the entry's heading, always for patient 1234 on 15 March 2024, which is where
    // "20240315" in the captions comes from. The values live in the structure's own table, so an
    // entry can exist without them.
    bool entrada(int no, const QString &autor, const QString &hora = "09:30:00")
    {
        return m_clinica->ejecutar(
            "INSERT INTO Documentos (NoHistoria, NoDocumento, Clasificacion, Fecha, Hora, "
            "RegistroUsuario) VALUES (?, ?, ?, ?, ?, ?)",
            {"1234", no, "Normal", QDate(2024, 3, 15), hora, autor});
    }

    // The data row is tried only if the heading went in. The calculated value is stored as 42.5 in
    // every row, so its absence from the print is not due to an empty column.
    bool evolucion(int no, const QString &motivo, const QVariant &peso, const QVariant &control)
    {
        return entrada(no, "Dra Ruiz") &&
               m_clinica->ejecutar("INSERT INTO EVOLUCION (NoHistoria, NoDocumento, motivo, peso, "
                                   "calculo, control, dia) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                   {"1234", no, motivo, peso, 42.5, control, QDate(2024, 3, 5)});
    }

    // The number travels as text, as in the list, which lets filasQueNoSeImprimen() put something
    // there that is not a number.
    static FilaLote fila(int no, bool marcada = true, const QString &tabla = "EVOLUCION",
                         const QString &titulo = "Evolución médica")
    {
        FilaLote f;
        f.fecha = "15/03/2024";
        f.titulo = titulo;
        f.autor = "Dra Ruiz";
        f.tabla = tabla;
        f.numero = QString::number(no);
        f.marcada = marcada;
        return f;
    }

    // Rows 1..6 of EVOLUCION, only `marcadas` ticked.
    static QVector<FilaLote> seis(const QList<int> &marcadas)
    {
        // Unticked rows stay in the list: the batch has to skip them itself, and they still count
        // for a row's position.
        QVector<FilaLote> filas;
        for (int no = 1; no <= 6; ++no)
            filas << fila(no, marcadas.contains(no));
        return filas;
    }

    // Goes through bloqueDeFormulario() instead of filling the block directly, so the batch tests
    // get the name as the form's conversion leaves it. The map keys are the form's field numbers,
    // for example text 7 for the birth date and list 17 for the insurer.
    static BloquePaciente paciente()
    {
        core::FormularioPaciente f;
        f.nombre = "PACIENTE EJEMPLO";
        f.textos = {{1, "1234"}, {2, "900100"}, {7, "14/07/1980"}, {8, "555"}, {12, "p@x.co"}};
        f.listas = {{1, "Cédula de ciudadanía"}, {2, "Femenino"}, {17, "Salud Total"}};
        f.edad = "43 Años";
        return bloqueDeFormulario(f);
    }

    QList<QStringList> registro() const
    {
        return lineasRegistro(m_clinica->programa() + "SE.log", m_tamRegistro);
    }

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

private Q_SLOTS:
    // Builds the data once for all tests. Entries 1 to 6 are EVOLUCION, 7 is VACIA, 8 has no data
    // row, 9 is LARGA and 10 is ANTECEDENTES; tests rely on these numbers. A failed check here
    // stops the whole run before the first test.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(QDir(m_datos.path()).mkpath("Referencias"));
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900100"));
        // The user must exist before the update that follows: an UPDATE that matches no name
        // changes nothing and still succeeds.
        QVERIFY(m_clinica->agregarUsuario("Dra Ruiz", "clave1"));
        // No signature picture, both lines.
        QVERIFY(m_clinica->ejecutar(
            "UPDATE Usuarios SET KXpreferenciaDCFirma = ?, KXpreferenciaDCFirmaL1 = ?, "
            "KXpreferenciaDCFirmaL2 = ? WHERE Nombre = ?",
            {"0", "Dra. Ruiz Gómez", "Registro médico 4455", "Dra Ruiz"}));
        QVERIFY(estructura("EVOLUCION", "Evolución médica"));
        // Column names must equal the Campo values added below. "sep" has no column because a
        // separator carries no value.
        QVERIFY(m_clinica->ejecutar(
            "CREATE TABLE EVOLUCION (NoHistoria VARCHAR(15), NoDocumento INTEGER, "
            "motivo VARCHAR(50), peso DOUBLE PRECISION, calculo DOUBLE PRECISION, "
            "control BOOLEAN, dia DATE)"));
        QVERIFY(campo("EVOLUCION", 1, "motivo", "TXTCT", "2.5", QVariant()));
        QVERIFY(campo("EVOLUCION", 2, "peso", "NUMER", "1", "1", "#,##0"));
        QVERIFY(campo("EVOLUCION", 3, "calculo", "CPOCA", "1", "1"));
        QVERIFY(campo("EVOLUCION", 4, "control", "OSINO", "1", "1"));
        // The stray back-quote at the end of the format is deliberate; colocacionYValores() checks
        // that it does not reach the page.
        QVERIFY(campo("EVOLUCION", 5, "dia", "FECHA", "1", "1", "dd/mm/yyyy`"));
        QVERIFY(campo("EVOLUCION", 6, "sep", "TTSEP", "1", "0.5"));
        const QStringList motivos = {"Motivo uno",    "Motivo dos",   "Motivo tres",
                                     "Motivo cuatro", "Motivo cinco", "Motivo seis"};
        // Entry 5 has NULL here and in peso below, so one entry covers how both kinds of empty
        // value print.
        const QVariantList controles = {true, true, false, false, QVariant(), true};
        for (int no = 1; no <= 6; ++no)
            QVERIFY(evolucion(no, motivos.at(no - 1), no == 5 ? QVariant() : QVariant(1234 * no),
                              controles.at(no - 1)));
        // A structure without fields, stored at 3:05 PM.
        QVERIFY(estructura("VACIA", "Nota vacía"));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE VACIA (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER)"));
        QVERIFY(entrada(7, "Dra Ruiz", "15:05:00"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO VACIA (NoHistoria, NoDocumento) VALUES (?, ?)",
                                    {"1234", 7}));
        // An entry whose data row is gone.
        QVERIFY(entrada(8, "Dra Ruiz"));
        // Ninety fields.
        QVERIFY(estructura("LARGA", "Historia larga"));
        // Collects the column list while the fields are added, so that table and structure cannot
        // drift apart.
        QString columnas;
        for (int k = 1; k <= 90; ++k) {
            QVERIFY(campo("LARGA", k, QString("c%1").arg(k), "TXTCT", "1", "1"));
            columnas += QString(", \"c%1\" VARCHAR(20)").arg(k);
        }
        QVERIFY(m_clinica->ejecutar("CREATE TABLE LARGA (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER" +
                                    columnas + ")"));
        QVERIFY(entrada(9, "Dra Ruiz"));
        // Only the last column gets a value, so finding it in the PDF proves that the ninetieth
        // field was reached.
        QVERIFY(
            m_clinica->ejecutar("INSERT INTO LARGA (NoHistoria, NoDocumento, c90) VALUES (?, ?, ?)",
                                {"1234", 9, "valor noventa"}));
        // Titles longer than their fields, over short values.
        QVERIFY(estructura("ANTECEDENTES", "Antecedentes"));
        QVERIFY(m_clinica->ejecutar("CREATE TABLE ANTECEDENTES (NoHistoria VARCHAR(15), "
                                    "NoDocumento INTEGER, familiar VARCHAR(50), "
                                    "personal VARCHAR(50), alergias VARCHAR(50))"));
        // The three fields share the same top and lie side by side: from 1 to 4 cm, 5 to 7 cm and
        // 8 to 14 cm. A title that ran past its width would soon hit its neighbour, which is what
        // the overlap check looks for.
        const struct {
            const char *campo, *titulo, *lateral, *superior, *ancho, *alto;
        } titulos[] = {
            {"familiar", "Antecedentes familiares de primer grado", "1", "2", "3", "1.2"},
            {"personal", "Cirugías y hospitalizaciones previas relevantes", "5", "2", "2", "2.5"},
            {"alergias", "Alergias conocidas", "8", "2", "6", "1.2"},
        };
        int orden = 0;
        // Orden becomes 1, 2 and 3 in the order of the table above; the same numbers name the
        // controls Titulo1 to Titulo3.
        for (const auto &t : titulos)
            QVERIFY(m_clinica->ejecutar(
                "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
                "MLateral, MSuperior, TAncho, TAlto, Formato, Datos, Requerido, Activo) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"ANTECEDENTES", ++orden, t.campo, t.titulo, "TXTCT", t.lateral, t.superior,
                 t.ancho, t.alto, "", "ZUV5¶¶", "0", true}));
        QVERIFY(entrada(10, "Dra Ruiz"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO ANTECEDENTES (NoHistoria, NoDocumento, familiar, "
                                    "personal, alergias) VALUES (?, ?, ?, ?, ?)",
                                    {"1234", 10, "Madre hipertensa", "Apéndice", "Ninguna"}));
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        // Kept before the first init() replaces it, since init() forwards to it and cleanup()
        // restores it.
        m_errores = plataforma().alEjecutar;
    }

    void init()
    {
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Dra Ruiz";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvCarpetaReferencias = m_datos.path() + "/Referencias/";
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPacienteNoHistoria = "1234";
        s.ZUVGLvInformesLinea3 = "Calle 10 # 20-30";
        m_tamRegistro = QFileInfo(m_clinica->programa() + "SE.log").size();
        // Tests compare the number of error windows or the whole list, so nothing may be left from
        // the test before.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_vistas.clear();
        plataforma().alEjecutar = [this](QDialog &d) {
            // Only the report window is captured; other dialogs, such as error windows, go on to
            // the fixture's handler.
            if (qobject_cast<engine::APLwSysRep *>(&d)) {
                Vista v;
                // The report is released once its preview closes, so this is the moment to read
                // it. Controls are stored by value and outlive it.
                if (engine::Informe *inf = engine::instanciaCargada(31)) {
                    v.caption = inf->caption();
                    for (int b = 1; b <= inf->cantidadBandas(); ++b)
                        for (const engine::Control &c : inf->banda(b)->controles())
                            v.controles.insert(QString("%1:%2").arg(b).arg(c.nombre), c);
                    // The page is A4 in twips: 210 mm is 11906 and 297 mm is 16838. Paginating
                    // here gives the place where a control prints, which its position within the
                    // band does not.
                    const engine::Paginacion pag =
                        engine::Motor::paginar(*inf, QSizeF(11906, 16838));
                    for (const engine::Elemento &e : pag.paginas.front().elementos)
                        v.lugares.insert(e.control->nombre, puntosDeTwips(e.rect));
                }
                // Added even if no report was loaded, so the size of m_vistas counts windows
                // opened.
                m_vistas << v;
                // Ends the modal preview without a user, letting the batch go on to the next
                // document.
                return int(QDialog::Rejected);
            }
            return m_errores(d);
        };
    }

    // Also undoes the handler that dialogoUnaVezPorCorrida() sets. The dialog list is emptied
    // because tests check which names it holds.
    void cleanup()
    {
        engine::proReporteCerrar();
        plataforma().alEjecutar = m_errores;
        plataforma().dialogos.clear();
    }

    // The name comes out with a capital on each word, whether typed in capitals or mixed, and
    // accents survive: "MARÍA josé" gives "María José". An untouched date mask counts as no date.
    void bloqueDelFormulario()
    {
        const BloquePaciente b = paciente();
        QCOMPARE(b.Paciente, QString("Paciente Ejemplo"));
        QCOMPARE(b.NoHistoria, QString("1234"));
        QCOMPARE(b.TipoDocumento, QString("Cédula de ciudadanía"));
        QCOMPARE(b.FechaNacimiento, QString("14/07/1980"));
        QCOMPARE(b.Edad, QString("43 Años"));
        QCOMPARE(b.Entidad, QString("Salud Total"));
        QCOMPARE(b.Correo, QString("p@x.co"));
        core::FormularioPaciente f;
        f.nombre = "MARÍA josé";
        f.textos = {{7, "dd/mm/aaaa"}};
        const BloquePaciente otro = bloqueDeFormulario(f);
        QCOMPARE(otro.Paciente, QString("María José"));
        QVERIFY(otro.FechaNacimiento.isEmpty());
    }

    // Rows 2 and 5 of six: one job, one PDF, the two documents in order,
    // each with its own page count.
    void dosDeSeisEnUnTrabajo()
    {
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        const ResultadoLote r = imprimirLote(seis({2, 5}), paciente(), false, false, nullptr);
        QCOMPARE(r.documentos, 2);
        QCOMPARE(r.desenlace, engine::Desenlace::Impreso);
        // The list gains the printer's name once per job, so a single "A" means both documents
        // went out in one job.
        QCOMPARE(impresoras.trabajos, QStringList{"A"});
        const QString texto = textoPdf(impresoras.pdf("A"));
        const int dos = texto.indexOf("Motivo dos"), cinco = texto.indexOf("Motivo cinco");
        // indexOf gives -1 for a missing text, so both are tested: the first must be found and the
        // second must come after it.
        QVERIFY2(dos >= 0 && cinco > dos, qPrintable(texto));
        QVERIFY(!texto.contains("Motivo uno") && !texto.contains("Motivo seis"));
        // A count shared by the job would read "1 de 2" and "2 de 2" instead.
        QCOMPARE(texto.count("Pagina No. 1 de 1"), 2);
        QVERIFY(texto.contains("Paciente Ejemplo"));
        QVERIFY(!texto.contains("PACIENTE EJEMPLO"));
        QVERIFY(!plataforma().dialogos.contains("DialogoImpresora"));
        QVERIFY(registro().isEmpty());
    }

    // The long-named patient's documents: on every page the 46-character name
    // and the history number print whole inside their boxes, over nothing.
    void nombreLargoEntero()
    {
        core::FormularioPaciente f;
        f.nombre = "MARIA ALEJANDRA DEL PILAR GUTIERREZ DE PIÑERES";
        f.textos = {{1, "1234"}, {2, "1098765432"}};
        const BloquePaciente largo = bloqueDeFormulario(f);
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        const ResultadoLote r = imprimirLote(seis({1, 2}), largo, false, false, nullptr);
        QCOMPARE(r.documentos, 2);
        const QVector<PalabraPdf> palabras = palabrasPdf(impresoras.pdf("A"));
        // A report fresh from the design, used only to know where the boxes are.
        auto inf = engine::APLrepDocumento();
        // A control's position is relative to its band, and this band starts at the top margin, so
        // adding both margins gives page coordinates. They are turned into points to match the
        // words read from the PDF.
        const auto caja = [&inf](const char *n) {
            const engine::Control *c = inf->control(1, n);
            return puntosDeTwips(QRectF(inf->margenes().izq() + c->left,
                                        inf->margenes().sup() + c->top, c->width, c->height));
        };
        // Both documents take one page, so pages 1 and 2 are the first and the second document.
        for (int pagina : {1, 2}) {
            QCOMPARE(palabrasEn(palabras, pagina, caja("Paciente")).join(' '),
                     QString("Maria Alejandra Del Pilar Gutierrez De Piñeres"));
            QCOMPARE(palabrasEn(palabras, pagina, caja("NoHistoria")), QStringList{"1234"});
        }
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    // Titles longer than their fields print in the band above their values:
    // whole or ending in "…" after a whole word, over nothing.
    void tituloLargoSobreNada_data()
    {
        // k is the Orden of the field in ANTECEDENTES; the row names give its width and height.
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("3 × 1,2 cm") << 1 << "Antecedentes familiares de primer grado";
        QTest::newRow("2 × 2,5 cm") << 2 << "Cirugías y hospitalizaciones previas relevantes";
        QTest::newRow("ancho que cabe") << 3 << "Alergias conocidas";
    }

    // Runs the same row twice: the preview tells where the title's box lies, and the print gives
    // the words that landed in it.
    void tituloLargoSobreNada()
    {
        QFETCH(int, k);
        QFETCH(QString, titulo);
        const QVector<FilaLote> filas = {fila(10, true, "ANTECEDENTES", "Antecedentes")};
        imprimirLote(filas, paciente(), true, false, nullptr);
        QCOMPARE(m_vistas.size(), 1);
        const QRectF caja = m_vistas.first().lugares.value(QString("Titulo%1").arg(k));
        // value() gives an empty rectangle for an unknown name, so a title that never reached page
        // 1 stops the test here.
        QVERIFY(!caja.isEmpty());
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        QCOMPARE(imprimirLote(filas, paciente(), false, false, nullptr).documentos, 1);
        const QVector<PalabraPdf> palabras = palabrasPdf(impresoras.pdf("A"));
        // Empty when the title is whole or properly shortened; otherwise it says what is wrong and
        // serves as the failure message.
        const QString falta = faltaDeEnteroOAcortado(palabrasEn(palabras, 1, caja), titulo);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
    }

    void previasUnaTrasOtra()
    {
        const ResultadoLote r = imprimirLote(seis({2, 5}), paciente(), true, false, nullptr);
        QCOMPARE(r.documentos, 2);
        QCOMPARE(m_vistas.size(), 2);
        // "02" and "05" are the row's place in the whole list, unticked rows included.
        // sinCamposSoloLaFecha() shows that it is not the document number: entry 7, alone in its
        // list, gets "01".
        QCOMPARE(m_vistas.at(0).caption,
                 QString("Paciente Ejemplo - 02 - 20240315 - Evolución médica"));
        QCOMPARE(m_vistas.at(1).caption,
                 QString("Paciente Ejemplo - 05 - 20240315 - Evolución médica"));
        QCOMPARE(m_vistas.at(0).c(3, "Texto1").caption, QString("Motivo dos"));
        QCOMPARE(m_vistas.at(1).c(3, "Texto1").caption, QString("Motivo cinco"));
        // The second starts from the design: nothing of the first's values.
        QCOMPARE(m_vistas.at(0).c(3, "Texto2").caption, QString("2.468"));
        QCOMPARE(m_vistas.at(1).c(3, "Texto2").caption, QString());
        // Each modal preview is released once closed.
        QVERIFY(!engine::instanciaCargada(31));
        QVERIFY(!engine::APLrepEntornoDatos::instancia().cargado());
    }

    // With nothing ticked, neither way may open a window, start a job or leave the data
    // environment loaded.
    void ningunaMarcadaNoSaleNada()
    {
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        QCOMPARE(imprimirLote(seis({}), paciente(), false, false, nullptr).documentos, 0);
        QCOMPARE(imprimirLote(seis({}), paciente(), true, false, nullptr).documentos, 0);
        QVERIFY(impresoras.trabajos.isEmpty());
        QVERIFY(m_vistas.isEmpty());
        QVERIFY(!engine::APLrepEntornoDatos::instancia().cargado());
    }

    void colocacionYValores()
    {
        // Three rows for entries 1, 3 and 5, seen below as views 0, 1 and 2. They were chosen
        // because their control field holds true, false and NULL.
        imprimirLote({fila(1), fila(3), fila(5)}, paciente(), true, false, nullptr);
        QCOMPARE(m_vistas.size(), 3);
        const Vista &v = m_vistas.at(0);
        // MLateral "2.5" cm; TAlto NULL counts as 1 cm, the value takes it and
        // the title keeps its band above the separator.
        QCOMPARE(v.c(3, "Titulo1").left, 1417);
        // 2.5 cm are 1417 twips. The title's height is a fixed 300 and does not depend on the
        // field's.
        QCOMPARE(v.c(3, "Titulo1").height, 300);
        // The missing height becomes 567 twips, of which the value box gets 387.
        QCOMPARE(v.c(3, "Texto1").height, 567 - 180);
        // The number is aligned right and the text left, by the kind of field.
        QCOMPARE(v.c(3, "Texto2").alineacion, engine::Alineacion::Derecha);
        QCOMPARE(v.c(3, "Texto1").alineacion, engine::Alineacion::Izquierda);
        // A calculated value is not printed: its title and separator are.
        QVERIFY(!v.c(3, "Texto3").visible);
        QVERIFY(v.c(3, "Titulo3").visible);
        QCOMPARE(v.c(3, "Titulo3").caption, QString("Título calculo"));
        QVERIFY(v.c(3, "Linea3").visible);
        QCOMPARE(v.c(3, "Texto4").caption, QString("Sí"));
        QCOMPARE(m_vistas.at(1).c(3, "Texto4").caption, QString("No"));
        QCOMPARE(m_vistas.at(2).c(3, "Texto4").caption, QString());
        // Back-quotes of the format are quotes.
        QVERIFY(!v.c(3, "Texto5").caption.contains('`'));
        QVERIFY(v.c(3, "Texto5").caption.contains("05/03/2024"));
        // The separator keeps the field's height.
        QCOMPARE(v.c(3, "Linea6").height, 283);
        QVERIFY(!v.c(3, "Texto6").visible);
        // Patient block, footer and signature lines without a picture.
        QCOMPARE(v.c(1, "Paciente").caption, QString("Paciente Ejemplo"));
        QCOMPARE(v.c(1, "NoIdentidad").caption, QString("900100"));
        QCOMPARE(v.c(1, "Edad").caption, QString("43 Años"));
        QCOMPARE(v.c(4, "PieLinea1").caption, QString("Calle 10 # 20-30"));
        QCOMPARE(v.c(5, "Fecha").caption, QString("15/03/2024"));
        QCOMPARE(v.c(5, "Usuario").caption, QString("Dra Ruiz"));
        QCOMPARE(v.c(5, "Firma_L1").caption, QString("Dra. Ruiz Gómez"));
        QCOMPARE(v.c(5, "Firma_L2").caption, QString("Registro médico 4455"));
        // The user's picture setting is "0", so the image must stay empty while both signature
        // lines print.
        QVERIFY(v.c(5, "Firma_Img").imagen.isNull());
        QVERIFY(registro().isEmpty());
    }

    // A structure without fields still prints its date stamp, made from the entry's date and time:
    // 15:05:00 becomes "3:05:00 PM". The first field's title must be hidden, not left as the
    // design has it.
    void sinCamposSoloLaFecha()
    {
        imprimirLote({fila(7, true, "VACIA", "Nota vacía")}, paciente(), true, false, nullptr);
        QCOMPARE(m_vistas.size(), 1);
        const Vista &v = m_vistas.first();
        QVERIFY(v.c(3, "Titulo0").visible);
        QCOMPARE(v.c(3, "Texto0").caption, QString("Viernes 15/MAR/2024, 3:05:00 PM"));
        QVERIFY(!v.c(3, "Titulo1").visible);
        QCOMPARE(v.caption, QString("Paciente Ejemplo - 01 - 20240315 - Nota vacía"));
    }

    void noventaCamposTodos()
    {
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        imprimirLote({fila(9, true, "LARGA", "Historia larga")}, paciente(), false, false, nullptr);
        const QString texto = textoPdf(impresoras.pdf("A"));
        int titulos = 0;
        // The line break after the number matters: without it "Título c1" would also be found
        // inside "Título c10", and a missing title could go unnoticed.
        for (int k = 1; k <= 90; ++k)
            titulos += texto.contains(QString("Título c%1\n").arg(k)) ? 1 : 0;
        QCOMPARE(titulos, 90);
        QVERIFY(texto.contains("valor noventa"));
        QVERIFY(registro().isEmpty());
    }

    // A row that cannot be printed is skipped with one report naming it; the rest print.
    void filasQueNoSeImprimen_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("numero");
        // Entry 8 has its heading in Documentos but no row in EVOLUCION, while 77, below, has
        // neither.
        QTest::newRow("fila de datos borrada") << "EVOLUCION"
                                               << "8";
        QTest::newRow("entrada inexistente") << "EVOLUCION"
                                             << "77";
        QTest::newRow("tabla que no es estructura") << "Pacientes"
                                                    << "1";
        // The quote and semicolon must be taken as plain text that is not a number, so the row is
        // skipped like the others.
        QTest::newRow("número que no es número") << "EVOLUCION"
                                                 << "x'; DROP";
    }

    void filasQueNoSeImprimen()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, numero);
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        // The bad row goes first, so the good one prints only if the batch carries on after the
        // failure. Its title is unlike any other, so the log line can be tied to it.
        FilaLote mala = fila(1, true, tabla, "Perdido");
        mala.numero = numero;
        const ResultadoLote r = imprimirLote({mala, fila(2)}, paciente(), false, false, nullptr);
        QCOMPARE(r.omitidos, 1);
        QCOMPARE(r.documentos, 1);
        const QList<QStringList> lineas = registro();
        QCOMPARE(lineas.size(), 1);
        QCOMPARE(lineas.at(0).at(3), QString("APLwDocumentosImprimirTodos"));
        QCOMPARE(lineas.at(0).at(4), QString("proImprimir"));
        QVERIFY2(lineas.at(0).at(6).contains("Perdido"), qPrintable(lineas.at(0).join('|')));
        // The skipped row gives one log line and one window, not one for each step that failed.
        QCOMPARE(m_clinica->erroresMostrados().size(), 1);
        const QString texto = textoPdf(impresoras.pdf("A"));
        QVERIFY(texto.contains("Motivo dos"));
        QCOMPARE(texto.count("Pagina No. 1 de 1"), 1);
    }

    // Two documents are ticked, yet the failure is logged and shown once: the printer is a matter
    // of the job, not of each document.
    void impresoraQuitadaFallaUnaVez()
    {
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        QCOMPARE(engine::impresoraActual(), QString("A"));
        // Changed after "A" became the current printer, so the batch starts with a printer that is
        // no longer in the list.
        impresoras.nombres = QStringList{"B"};
        const ResultadoLote r = imprimirLote(seis({1, 2}), paciente(), false, false, nullptr);
        QCOMPARE(r.desenlace, engine::Desenlace::Fallido);
        const QList<QStringList> lineas = registro();
        QCOMPARE(lineas.size(), 1);
        QCOMPARE(lineas.at(0).at(7), QString("482"));
        QCOMPARE(m_clinica->erroresMostrados(), QStringList{"Error de impresora"});
        QVERIFY(!QFile::exists(impresoras.pdf("A")));
    }

    // The name has spaces, both kinds of quotes and a semicolon. It must select the printer and
    // come back in the job unchanged.
    void nombresDeImpresoraSonDatos()
    {
        QTemporaryDir trabajos;
        const QString raro = "Sala 2 \"Láser\"; x'";
        ImpresorasPrueba impresoras(trabajos.path(), {"A", raro});
        QVERIFY(engine::establecerImpresoraActual(raro));
        imprimirLote(seis({3}), paciente(), false, false, nullptr);
        QCOMPARE(impresoras.trabajos, QStringList{raro});
        QVERIFY(textoPdf(impresoras.pdf(raro)).contains("Motivo tres"));
    }

    // Asking for the dialog must show it once for the run, and the printer chosen there must serve
    // all three documents.
    void dialogoUnaVezPorCorrida()
    {
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        const QString pdf = trabajos.filePath("elegido.pdf");
        // Replaces the handler from init() with one that answers the print dialog by choosing this
        // PDF file; cleanup() takes it out again.
        plataforma().alEjecutar = imprimirEnPdf(pdf);
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        imprimirLote(seis({1, 2, 3}), paciente(), false, true, nullptr);
        QCOMPARE(plataforma().dialogos, QStringList{"DialogoImpresora"});
        QCOMPARE(textoPdf(pdf).count("Pagina No. 1 de 1"), 3);
    }

    // The permission covers previews as well as prints. Rows are ticked, so the zero counts come
    // from the permission and not from an empty selection.
    void sinPermisoNadaSale()
    {
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        QCOMPARE(imprimirLote(seis({1, 2}), paciente(), false, false, nullptr).documentos, 0);
        QCOMPARE(imprimirLote(seis({1, 2}), paciente(), true, false, nullptr).documentos, 0);
        QVERIFY(impresoras.trabajos.isEmpty());
        QVERIFY(m_vistas.isEmpty());
    }
};

QTEST_MAIN(TstImpresionLote)
#include "tst_impresionlote.moc"
