/*
 * Checks prescription printing at three levels: the labels of the sample sheet in the window, the
 * controls of the composed report, and the words of the PDF that reaches a test printer. A typical
 * test stores a design, opens a window with ventana(), adds a row and calls
 * proGeneral_Prescripcion_Imprimir, where a first argument of true leaves the report loaded for
 * inspection and false sends a job. Preferences travel through the global data::sesion(), so they
 * are set before the print that depends on them. Form index 1 goes with report 32, the computer
 * sheet, and index 2 with report 33, the pre-printed one.
 */
#include "data/Sesion.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PanelPrescripciones.h"
#include "editor/APLwDocumentos.h"
#include "engine/APLwSysRep.h"
#include "engine/Disenos.h"
#include "engine/EntornoDatos.h"
#include "engine/Instancias.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "ui/Rejilla.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using editor::APLwDocumentos;

// The record-entry window's prescription print: the row on the sample sheet
// laid out from the entry author's design, with the author's signature when
// the signed-in user wants signatures on prescriptions. Author "Beto"
// (pre-printed design unless a test says otherwise), signed in
// "Administrador", patient "Ana Pérez" (H1) on 11/12/2026.
class TstImprimirPrescripcion : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds both picture files for the whole run; QTemporaryDir deletes them when the test object
    // is destroyed, so the paths below stay valid in every test.
    QTemporaryDir m_dir;
    QString m_firma;  // a 1000 x 450 picture
    QString m_danada; // a file that is no picture

    // Returns success instead of checking it here, because QVERIFY leaves a function with a plain
    // return and so belongs in the void test slots. Callers wrap the result themselves.
    bool diseno(const QString &usuario, const QVariantMap &columnas = {})
    {
        return m_clinica->agregarFormulario(usuario, columnas);
    }

    // A pre-printed design: date at 2 cm, 3 cm, the text box 10 cm high.
    bool disenoPreimpreso(const QString &usuario, const QString &orientacion = "Vertical")
    {
        // Measures are centimetres passed as strings. TipoFormulario is not given, and a row
        // without it is laid out as the pre-printed sheet, index 2.
        return diseno(usuario, {{"DiseñoBOrientacion", orientacion},
                                {"DiseñoBFechaLeft", "2"},
                                {"DiseñoBFechaTop", "3"},
                                {"DiseñoBPacienteLeft", "2"},
                                {"DiseñoBPacienteTop", "4"},
                                {"DiseñoBPrescripcionLeft", "2"},
                                {"DiseñoBPrescripcionTop", "5"},
                                {"DiseñoBPrescripcionWidth", "9"},
                                {"DiseñoBPrescripcionHeight", "10"}});
    }

    bool disenoComputador(const QString &usuario)
    {
        return diseno(usuario, {{"TipoFormulario", "Computador"},
                                {"DiseñoALinea1", "Dra. Beatriz Toro"},
                                {"DiseñoALinea2", "Medicina interna"},
                                {"DiseñoALinea3", "RM 4455"},
                                {"DiseñoALinea4", "Calle 10 # 5-20"},
                                {"DiseñoALinea5", "Tel. 555 1234"}});
    }

    // An entry of `autor` for Ana Pérez, signed with `firmaImagen` and `linea1`.
    static std::unique_ptr<APLwDocumentos> ventana(const QString &autor = "Beto",
                                                   const QString &firmaImagen = QString(),
                                                   const QString &linea1 = "Dra. Beatriz Toro",
                                                   const QString &paciente = "Ana Pérez",
                                                   const QString &noHistoria = "H1")
    {
        // The author is taken from the session while proFormDatos_Encabezado runs, so the name is
        // swapped in just for that call and put back after it. Leaving it swapped would make
        // author and signed-in user the same person, and hojaDelAutorUnaVez could no longer tell
        // whose design was used.
        auto w = std::make_unique<APLwDocumentos>();
        // The entry is begun by `autor`; the session's user stays signed in.
        data::Sesion &s = data::sesion();
        const QString usuario = s.ZUVGLvUsuarioNombre;
        s.ZUVGLvUsuarioNombre = autor;
        // Unlike the user name, the date and the signature values are not restored: they remain in
        // the session for the later print, until init() resets it.
        s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
        s.ZUVGLvPrefFirmaImagen = firmaImagen;
        s.ZUVGLvPrefFirmaLinea1 = linea1;
        s.ZUVGLvPrefFirmaLinea2 = "RM 4455";
        w->proFormDatos_Encabezado(paciente, noHistoria, QString(), QString());
        s.ZUVGLvUsuarioNombre = usuario;
        return w;
    }

    // Looks the control up in the report loaded at this moment, so call it after a print. It gives
    // null when that report is not loaded; tests that use the result directly rely on the print
    // having succeeded.
    static engine::Control *c(int codigo, const char *nombre)
    {
        engine::Informe *inf = engine::instanciaCargada(codigo);
        return inf ? inf->control(2, QString::fromUtf8(nombre)) : nullptr;
    }

    // The left margin a fresh layout of `codigo` has.
    static int margenDisenado(int codigo) { return engine::crearInforme(codigo)->margenes().izq(); }

private Q_SLOTS:
    // Builds what is costly and shared once: the clinic, its connection and the two picture files.
    // If a check fails here, QTest runs none of the tests.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        // The report engine has a connection of its own, apart from the session's, which init()
        // sets again after each reset.
        engine::APLrepEntornoDatos::instancia().fijarConexion(m_clinica->cadenaDatos());
        QVERIFY(m_dir.isValid());
        m_firma = m_dir.filePath("firma.png");
        QImage img(1000, 450, QImage::Format_RGB32);
        img.fill(Qt::white);
        QVERIFY(img.save(m_firma, "PNG"));
        // The name ends in .png but the content is plain text, so the file exists and opens, and
        // fails only when it is decoded as a picture.
        m_danada = m_dir.filePath("danada.png");
        QFile f(m_danada);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("esto no es una imagen");
    }

    // Runs before each test and also before each data row, so a preference changed by one row is
    // gone in the next. The session is reset first and filled afterwards; the other way round the
    // reset would wipe the connection, user and permission.
    void init()
    {
        QVERIFY(m_clinica->ejecutar("DELETE FROM Formularios"));
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvPermisoDocumentosClinicosImprimir = true;
        s.ZUVGLvPrefFirmaEnPrescMed = true;
        // Empties the fixture's own list through its read-only accessor. Tests compare the number
        // of errors exactly, so one left from an earlier row would count against the next.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        m_clinica->plataforma()->mensajes.clear();
    }

    // QTest calls this even after a failed check has left the test early, so a loaded report does
    // not reach the next test. sinPermisoNada needs that, since it expects no report to be open.
    void cleanup() { engine::proReporteCerrar(); }

    // Compares the same sheet in its three forms. Date and patient are checked against the labels
    // of the sample sheet, not against fixed text, so the test holds whatever format the design
    // gives them.
    void hojaComputadorEnPdf()
    {
        QVERIFY(disenoComputador("Beto"));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Amoxicilina", "Amoxicilina 500 mg cada 8 horas", false,
                                          0, true);
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 1);

        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        engine::Informe *inf = engine::instanciaCargada(engine::codigoPrescripcionC);
        QVERIFY(inf);
        QCOMPARE(inf->caption(), QString("Clinara - Prescripción - Amoxicilina"));
        const documents::HojaPrescripcion *h =
            ::control<documents::HojaPrescripcion>(*w, "Formulario", 1);
        QCOMPARE(c(32, "LineaS1")->caption, QString("Dra. Beatriz Toro"));
        QCOMPARE(c(32, "LineaF2")->caption, QString("Tel. 555 1234"));
        QCOMPARE(c(32, "TextoF")->caption, controlHoja<QLabel>(*h, "Formulario_TextoF")->text());
        QCOMPARE(c(32, "TextoP")->caption, controlHoja<QLabel>(*h, "Formulario_TextoP")->text());
        QCOMPARE(c(32, "TextoPresc")->caption, QString("Amoxicilina 500 mg cada 8 horas"));
        // The font family is taken from the sample's label too, so the print has to follow the
        // sheet the user sees.
        QCOMPARE(c(32, "LineaS1")->fuente->nombre,
                 controlHoja<QLabel>(*h, "Formulario_LineaS1")->font().family());
        engine::proReporteCerrar();

        QTemporaryDir trabajos;
        // Declared after the directory it is given, so it is destroyed before that directory is
        // removed. Keep this order in each test that prints.
        ImpresorasPrueba impresoras(trabajos.path());
        w->proGeneral_Prescripcion_Imprimir(false, false, 1);
        // Comparing with a one-item list also catches a second job sent by the same call.
        QCOMPARE(impresoras.trabajos, QStringList{"A"});
        const QString texto = textoPdf(impresoras.pdf("A"));
        for (const char *t :
             {"Dra. Beatriz Toro", "Medicina interna", "RM 4455", "Fecha:", "Paciente:", "R/.",
              "Amoxicilina 500 mg cada 8 horas", "Calle 10 # 5-20", "Tel. 555 1234", "Ana Pérez"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void hojaPreimpresaLugares()
    {
        QVERIFY(disenoPreimpreso("Beto"));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Control", "Reposo", false, 0, true);
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 2);
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        QVERIFY(engine::instanciaCargada(engine::codigoPrescripcionL));
        // 2 cm and 3 cm on the sample, less the printer's centimetre.
        QCOMPARE(QPoint(c(33, "TextoF")->left, c(33, "TextoF")->top), QPoint(567, 1134));
        QCOMPARE(c(33, "TextoF")->caption,
                 controlHoja<QLabel>(*::control<documents::HojaPrescripcion>(*w, "Formulario", 2),
                                     "Formulario_TextoF")
                     ->text());
        // 10 cm less 2 cm; the width as laid out.
        QCOMPARE(c(33, "TextoPresc")->height, 4535);
        QCOMPARE(c(33, "TextoPresc")->width, 5102);
        QCOMPARE(c(33, "TextoPresc")->caption, QString("Reposo"));
        QCOMPARE(engine::instanciaCargada(33)->caption(),
                 QString("Clinara - Prescripción - Control"));
    }

    // Each row pairs a preference, a picture and a first line with what must show. Picture and
    // text lines are expected separately because they can appear without each other.
    void firma_data()
    {
        QTest::addColumn<bool>("preferencia");
        QTest::addColumn<QString>("imagen"); // "firma", "danada" or ""
        QTest::addColumn<QString>("linea1");
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<bool>("conLineas");
        QTest::addColumn<int>("informes"); // error reports
        QTest::newRow("sin imagen") << true << ""
                                    << "Dra. Beatriz Toro" << false << true << 0;
        QTest::newRow("con imagen") << true << "firma"
                                    << "Dra. Beatriz Toro" << true << true << 0;
        QTest::newRow("línea 1 vacía") << true << "firma"
                                       << "" << true << false << 0;
        QTest::newRow("preferencia apagada") << false << "firma"
                                             << "Dra. Beatriz Toro" << false << false << 0;
        // A picture that cannot be read does not stop the print: its control stays visible but
        // empty, one error is reported, and the text lines still go beneath its box.
        QTest::newRow("imagen dañada") << true << "danada"
                                       << "Dra. Beatriz Toro" << true << true << 1;
    }

    // On the pre-printed sheet the signature goes under the text: the
    // picture right under it, line 1 under the picture or 3000 twips under
    // the text, line 2 right under line 1.
    void firma()
    {
        QFETCH(bool, preferencia);
        QFETCH(QString, imagen);
        QFETCH(QString, linea1);
        QFETCH(bool, conImagen);
        QFETCH(bool, conLineas);
        QFETCH(int, informes);
        data::sesion().ZUVGLvPrefFirmaEnPrescMed = preferencia;
        QVERIFY(disenoPreimpreso("Beto"));
        auto w = ventana("Beto",
                         imagen == "firma"    ? m_firma
                         : imagen == "danada" ? m_danada
                                              : "",
                         linea1);
        w->proModulo_Prescripcion_Agregar("Control", "Reposo", false, 0, true);
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        const engine::Control *t = c(33, "TextoPresc");
        const engine::Control *img = c(33, "Firma_Img");
        const engine::Control *l1 = c(33, "Firma_L1");
        const engine::Control *l2 = c(33, "Firma_L2");
        // The four pointers are dereferenced below, so a missing control must end the test here
        // instead of crashing it.
        QVERIFY(t && img && l1 && l2);
        QCOMPARE(img->visible, conImagen);
        QCOMPARE(l1->visible, conLineas);
        QCOMPARE(l2->visible, conLineas);
        QCOMPARE(m_clinica->erroresMostrados().size(), informes);
        if (conImagen) {
            QCOMPARE(img->top, t->top + t->height);
            QCOMPARE(img->left, t->left);
            QCOMPARE(img->imagen.isNull(), imagen == "danada");
        }
        if (conLineas) {
            QCOMPARE(l1->caption, linea1);
            QCOMPARE(l2->caption, QString("RM 4455"));
            QCOMPARE(l1->top, conImagen ? img->top + img->height : t->top + t->height + 3000);
            QCOMPARE(l2->top, l1->top + l1->height);
            QCOMPARE(l1->left, t->left);
        }
    }

    void centrado_data()
    {
        QTest::addColumn<QString>("hoja"); // "computador", "vertical", "horizontal"
        QTest::addColumn<bool>("centro");
        QTest::addColumn<bool>("margenCentro");
        QTest::newRow("computador") << "computador" << true << true;
        QTest::newRow("preimpresa vertical") << "vertical" << true << true;
        // Centring leaves the horizontal sheet at its designed margin, so the preference is on
        // here and no change is expected.
        QTest::newRow("preimpresa horizontal") << "horizontal" << true << false;
        QTest::newRow("apagado") << "computador" << false << false;
    }

    void centrado()
    {
        QFETCH(QString, hoja);
        QFETCH(bool, centro);
        QFETCH(bool, margenCentro);
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = centro;
        QVERIFY(hoja == "computador"
                    ? disenoComputador("Beto")
                    : disenoPreimpreso("Beto", hoja == "horizontal" ? "Horizontal" : "Vertical"));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Control", "Reposo", false, 0, true);
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        const int codigo = hoja == "computador" ? 32 : 33;
        engine::Informe *inf = engine::instanciaCargada(codigo);
        QVERIFY(inf);
        // Both centred sheets are expected at the same left margin, 2466 twips; the other rows
        // must keep what a fresh layout has.
        QCOMPARE(inf->margenes().izq(), margenCentro ? 2466 : margenDisenado(codigo));
    }

    // Not laid out yet: the author's design is laid out first (not the
    // signed-in user's), once for the window.
    void hojaDelAutorUnaVez()
    {
        // The two users get designs of different kinds so that the choice shows in the result:
        // Beto's leads to index 2 and report 33, Administrador's would lead to index 1 and report
        // 32.
        QVERIFY(disenoPreimpreso("Beto"));
        QVERIFY(disenoComputador("Administrador"));
        auto w = ventana();
        ::control<documents::PanelPrescripciones>(*w, "PanelPrescripciones")
            ->agregar("Control", "Reposo");
        // The row went straight into the panel, past the window's own method for adding, so no
        // sheet is laid out yet and the index is still 0. The print itself has to do the layout.
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 0);
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, 2);
        QVERIFY(engine::instanciaCargada(33));
        QCOMPARE(QPoint(c(33, "TextoF")->left, c(33, "TextoF")->top), QPoint(567, 1134));
        // A changed design does not lay the window's sheet out again.
        QVERIFY(m_clinica->ejecutar("DELETE FROM Formularios WHERE Usuario = ?", {"Beto"}));
        // Beto's only design is now of the other kind. Reading it again would move the window from
        // index 2 to index 1, with the date no longer at the pre-printed position.
        QVERIFY(disenoComputador("Beto"));
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        QVERIFY(engine::instanciaCargada(33));
        QCOMPARE(QPoint(c(33, "TextoF")->left, c(33, "TextoF")->top), QPoint(567, 1134));
    }

    // Each row is composed on its own: the third print carries nothing of
    // the second's signature or centring.
    void cadaFilaPorSuCuenta()
    {
        QVERIFY(disenoComputador("Beto"));
        auto w = ventana("Beto", m_firma);
        for (const char *n : {"Uno", "Dos", "Tres"})
            w->proModulo_Prescripcion_Agregar(n, QString("Texto %1").arg(n), false, 0, false);
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefFirmaEnPrescMed = false;
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        s.ZUVGLvPrefFirmaEnPrescMed = true;
        s.ZUVGLvPrefPrescripcionesImpCentro = true;
        w->proGeneral_Prescripcion_Imprimir(true, false, 2);
        // Confirms that the second print really had a picture and a moved margin; otherwise the
        // checks on the third would pass with nothing to carry over.
        QVERIFY(c(32, "Firma_Img")->visible);
        QCOMPARE(engine::instanciaCargada(32)->margenes().izq(), 2466);
        s.ZUVGLvPrefFirmaEnPrescMed = false;
        s.ZUVGLvPrefPrescripcionesImpCentro = false;
        w->proGeneral_Prescripcion_Imprimir(true, false, 3);
        QCOMPARE(c(32, "TextoPresc")->caption, QString("Texto Tres"));
        QCOMPARE(engine::instanciaCargada(32)->caption(), QString("Clinara - Prescripción - Tres"));
        QVERIFY(!c(32, "Firma_Img")->visible);
        QVERIFY(!c(32, "Firma_L1")->visible);
        QCOMPARE(engine::instanciaCargada(32)->margenes().izq(), margenDisenado(32));
    }

    // A prescription of several pages prints whole.
    void textoDeVariasPaginas()
    {
        QVERIFY(disenoPreimpreso("Beto"));
        auto w = ventana();
        QStringList lineas;
        // At 150 lines the text is far taller than its box, which is 8 cm once the print has taken
        // 2 cm off the designed 10.
        for (int i = 1; i <= 150; ++i)
            lineas << QString("Indicación número %1").arg(i);
        w->proModulo_Prescripcion_Agregar("Larga", lineas.join("\r\n"), false, 0, true);
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        w->proGeneral_Prescripcion_Imprimir(false, false, 1);
        const QString texto = textoPdf(impresoras.pdf("A"));
        // First, middle and last line stand for the whole. The line break in the searched text
        // matters: without it "número 1" would also be found in "número 10" or "número 150".
        for (int i : {1, 75, 150})
            QVERIFY2(texto.contains(QString("Indicación número %1\n").arg(i)), qPrintable(texto));
        // Form feeds mark page breaks in the extracted text, so three of them mean at least three
        // pages.
        QVERIFY(texto.count(QChar('\f')) >= 3);
    }

    // Texts with nothing visible in them: they must reach the report unchanged, neither trimmed
    // nor refused, and still produce a job.
    void textosQueSeImprimenComoSon_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("vacío") << "";
        QTest::newRow("solo saltos de línea") << "\r\n\r\n\r\n";
    }

    void textosQueSeImprimenComoSon()
    {
        QFETCH(QString, texto);
        QVERIFY(disenoPreimpreso("Beto"));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Vacía", texto, false, 0, true);
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        QVERIFY(engine::instanciaCargada(33));
        QCOMPARE(c(33, "TextoPresc")->caption, texto);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        w->proGeneral_Prescripcion_Imprimir(false, false, 1);
        QCOMPARE(impresoras.trabajos, QStringList{"A"});
        // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
        // missing PDF and an empty one.
        QVERIFY(QFileInfo(impresoras.pdf("A")).size() > 0);
    }

    // The long-named patient with the history number, at size 20 and the
    // longest date format, on both sheets: the date with its year, every word
    // of the name and the number print inside their boxes, on the sheet, and
    // over nothing else.
    void nombreLargoYFechaEnteros_data()
    {
        QTest::addColumn<bool>("computador");
        QTest::newRow("hoja por computador") << true;
        QTest::newRow("hoja preimpresa") << false;
    }

    void nombreLargoYFechaEnteros()
    {
        QFETCH(bool, computador);
        // The doubled backslash puts a single one in the stored format, where it makes the
        // following d a literal letter instead of a day code. The date therefore reads "... de
        // 2026", as checked below.
        QVariantMap columnas{{"DiseñoFuenteTamañoPaciente", "20"},
                             {"OpcionFormatoFecha", "dddd, dd \\de mmmm \\de yyyy"},
                             {"OpcionIncluirNoIDPaciente", true}};
        if (computador) {
            columnas.insert("TipoFormulario", "Computador");
            columnas.insert("DiseñoALinea1", "Dra. Beatriz Toro");
        } else {
            // Date, patient and text start one centimetre apart, about 28 points. That leaves
            // little room around a name of size 20, so a line that wraps or grows would run into
            // its neighbour.
            columnas.insert("DiseñoBOrientacion", "Vertical");
            for (const char *c : {"DiseñoBFechaLeft", "DiseñoBFechaTop", "DiseñoBPacienteLeft",
                                  "DiseñoBPrescripcionLeft"})
                columnas.insert(c, "1");
            columnas.insert("DiseñoBPacienteTop", "2");
            columnas.insert("DiseñoBPrescripcionTop", "3");
            columnas.insert("DiseñoBPrescripcionWidth", "10");
            columnas.insert("DiseñoBPrescripcionHeight", "10");
        }
        QVERIFY(diseno("Beto", columnas));
        const QString nombre = "Maria Alejandra Del Pilar Gutierrez De Piñeres";
        // With neither a picture nor a first line there is no signature on the sheet, so its words
        // cannot disturb the overlap check.
        auto w = ventana("Beto", QString(), QString(), nombre, "H300");
        w->proModulo_Prescripcion_Agregar("Control", "Reposo", false, 0, true);
        const int codigo = computador ? engine::codigoPrescripcionC : engine::codigoPrescripcionL;
        QCOMPARE(w->estado().ZUVDOCvFormularioIndice, computador ? 1 : 2);
        const documents::HojaPrescripcion *h =
            ::control<documents::HojaPrescripcion>(*w, "Formulario", computador ? 1 : 2);
        const QString fecha = controlHoja<QLabel>(*h, "Formulario_TextoF")->text();
        // The printed date is later compared with this label, so the label itself must be whole;
        // otherwise a sample and a print cut at the same place would agree.
        QVERIFY2(fecha.endsWith("de 2026"), qPrintable(fecha));
        QCOMPARE(controlHoja<QLabel>(*h, "Formulario_TextoP")->text(), nombre + " - H300");

        // Where the composition puts the two lines, in points of the paper.
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        engine::Informe *inf = engine::instanciaCargada(codigo);
        QVERIFY(inf);
        // Control positions are relative to the margins, so these are added before converting to
        // the paper's points. The boxes are copies, taken now because the report is closed before
        // the real print.
        const auto caja = [inf](const char *n) {
            const engine::Control *x = inf->control(2, n);
            return puntosDeTwips(QRectF(inf->margenes().izq() + x->left,
                                        inf->margenes().sup() + x->top, x->width, x->height));
        };
        const QRectF cajaFecha = caja("TextoF"), cajaPaciente = caja("TextoP");
        // Twips become points by dividing by 20. A rule that the sheet does not have gives 0,
        // which does no harm because the rules are compared only on the computer sheet.
        const auto regla = [inf](const char *n) {
            const engine::Control *x = inf->control(2, n);
            return x ? (inf->margenes().sup() + x->top) / 20.0 : 0.0;
        };
        const double reglaFecha = regla("Línea1"), reglaPaciente = regla("Línea2");
        // The sheet's printable part: the layout's width, or the pre-printed
        // sheet less a centimetre on each side.
        const double derechaHoja =
            (inf->margenes().izq() +
             (computador ? inf->ancho() : h->tamanoTwips().width() - 2 * 566.92914)) /
            20;
        engine::proReporteCerrar();

        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        w->proGeneral_Prescripcion_Imprimir(false, false, 1);
        const QVector<PalabraPdf> palabras = palabrasPdf(impresoras.pdf("A"));
        // Joining the words found inside the box on page 1 must give the exact line, so the check
        // fails for a missing or cut word and also for a foreign one that strays into the box.
        QCOMPARE(palabrasEn(palabras, 1, cajaFecha).join(' '), fecha);
        QCOMPARE(palabrasEn(palabras, 1, cajaPaciente).join(' '), nombre + " - H300");
        // The half point of tolerance, 10 twips, absorbs rounding between the layout's units and
        // the PDF's.
        for (const PalabraPdf &p : palabras)
            QVERIFY2(p.caja.right() <= derechaHoja + 0.5, qPrintable(p.texto));
        const QStringList encima = solapes(palabras);
        QVERIFY2(encima.isEmpty(), qPrintable(encima.join(", ")));
        // On the computer sheet each line stands above its dotted rule.
        for (const PalabraPdf &p : palabras) {
            // Picks the rule that belongs to the word's line. Words in neither box, such as those
            // of the prescription text, are not held to a rule.
            const bool enFecha = palabraDentro(p, cajaFecha);
            if (computador && (enFecha || palabraDentro(p, cajaPaciente)))
                QVERIFY2(p.caja.bottom() <= (enFecha ? reglaFecha : reglaPaciente) + 0.5,
                         qPrintable(p.texto));
        }
    }

    // Design and row are as valid as in the other tests, so the permission is the only thing that
    // can stop the print. Both ways are tried: no job may be sent and no report may be left open.
    void sinPermisoNada()
    {
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        QVERIFY(disenoComputador("Beto"));
        auto w = ventana();
        w->proModulo_Prescripcion_Agregar("Control", "Reposo", false, 0, true);
        QTemporaryDir trabajos;
        ImpresorasPrueba impresoras(trabajos.path());
        w->proGeneral_Prescripcion_Imprimir(false, false, 1);
        w->proGeneral_Prescripcion_Imprimir(true, false, 1);
        QVERIFY(impresoras.trabajos.isEmpty());
        QVERIFY(!engine::APLwSysRep::abierta());
    }
};

// Supplies main() with the application object that the window's widgets need. The .moc include
// after it is required because a Q_OBJECT class defined in a .cpp has its generated code compiled
// in that same unit.
QTEST_MAIN(TstImprimirPrescripcion)
#include "tst_imprimirprescripcion.moc"
