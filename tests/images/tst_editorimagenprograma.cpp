/*
 * Drives the image editor from inside a real entry window and follows one picture out to the
 * editor and back to the thumbnail, the database row and the file on disk. Dialogs do not wait for
 * a user: the platform's dialog handler is replaced for the whole run, and it calls m_enEditor to
 * act on the editor. A test therefore sets m_enEditor first and opens the thumbnail afterwards.
 * One clinic serves all the tests, so init empties the document tables and the platform's records,
 * and cleanup closes the entry windows.
 */
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "documents/PanelImagenes.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "images/APLwImagenes.h"
#include "ui/BotonPlano.h"
#include "ui/Plataforma.h"

#include <QAbstractButton>
#include <QDir>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using editor::APLwDocumentos;
using images::APLwImagenes;

// The image editor as the record-entry window uses it, on the program's own
// wiring: the picture of a thumbnail goes in, the accepted picture comes back
// onto the thumbnail, and storing the entry writes it as a JPEG.
class TstEditorImagenPrograma : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Serves two purposes: dibujo writes its pictures here, and init hands the same path to
    // sesionDeDocumentos.
    QTemporaryDir m_raiz;
    // The dialog handler that was in force before initTestCase put its own in place. Dialogs the
    // tests have no special treatment for are passed on to it.
    std::function<int(QDialog &)> m_otrasVentanas;
    // What the user does in the image editor.
    std::function<void(APLwImagenes &)> m_enEditor;

    // Dereferences m_clinica, so it can be used only after initTestCase has created the clinic.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // Opens an entry as the main window does; the new window, or null.
    static APLwDocumentos *abrir(int proceso, int noDocumento = 0)
    {
        // Process 1 goes with a new entry, where the document number stays 0; process 2 goes with
        // the number of a stored entry, as entradaGuardadaSoloVer does.
        core::ParametrosEditor p;
        p.inProceso = proceso;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Evolución médica";
        p.inDocumentoNombre = "EVOLUCION";
        p.inMOSTRANDO_DocumentoNo = noDocumento;
        return entrada_programa::abrirEditor(p);
    }

    // A user opens the image editor: thumbnail `n` of `w` clicked, then double-clicked.
    static void editarMiniatura(APLwDocumentos *w, int n)
    {
        documents::MiniaturaImagen *m =
            ::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(n);
        QVERIFY(m);
        QTest::mouseClick(m, Qt::LeftButton);
        // By the time this returns, the dialog handler has run the editor to its end, so callers
        // can look at the thumbnail and at what their callback recorded straight away.
        QTest::mouseDClick(m, Qt::LeftButton);
    }

    QString dibujo(int ancho, int alto)
    {
        // The file name comes from the size alone, so a second call with the same size overwrites
        // the first picture. A failed save gives an empty path. The fill is light on purpose of
        // the pixel checks: its qGray is (230*11 + 230*16 + 210*5) / 32, about 226, well above the
        // 200 they ask for.
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        imagen.fill(QColor(230, 230, 210));
        const QString ruta = m_raiz.filePath(QString("foto%1x%2.png").arg(ancho).arg(alto));
        return imagen.save(ruta) ? ruta : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        // Read after instalarPrograma, so the handler kept is the one in force once the program is
        // installed.
        m_otrasVentanas = plataforma().alEjecutar;
        plataforma().alEjecutar = [this](QDialog &d) {
            // The editor is shown and not executed, because the callback needs real visibility for
            // its isVisible checks and has to run without a nested event loop. The result is read
            // after the callback, once its click has accepted or rejected the dialog.
            if (auto *editor = qobject_cast<APLwImagenes *>(&d)) {
                editor->show();
                if (m_enEditor)
                    m_enEditor(*editor);
                return editor->result();
            }
            // Storing an entry opens this dialog. Pressing its button here lets
            // proFormDatos_Guardar run through without any help from the test.
            if (d.objectName() == "APLwDocumentosGuardar") {
                if (auto *b = d.findChild<QAbstractButton *>("BotonGuardar"))
                    b->click();
                return d.result();
            }
            return m_otrasVentanas ? m_otrasVentanas(d) : int(QDialog::Rejected);
        };
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        const QString estructura = entrada_programa::crearEvolucion(*m_clinica);
        QVERIFY2(estructura.isEmpty(), qPrintable(estructura));
    }

    void init()
    {
        // The tests file their entries under the same history number, 1234. Rows left by an
        // earlier test would spoil the count of one DocumentosD row and the MAX(NoDocumento)
        // lookup.
        for (const char *t :
             {"EVOLUCION", "DocumentosD", "DocumentosP", "DocumentosC", "Documentos"})
            QVERIFY(m_clinica->ejecutar(QString("DELETE FROM %1").arg(t)));
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 15), m_raiz.path()));
        plataforma().momento = QDateTime(QDate(2024, 3, 15), QTime(15, 5));
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        // The previous callback may hold references to local variables of a test that has ended,
        // so it must not survive into the next one.
        m_enEditor = nullptr;
    }

    void cleanup() { QVERIFY(entrada_programa::cerrarEditores()); }

    void aceptadaSeGuardaEntera()
    {
        APLwDocumentos *w = abrir(1);
        QVERIFY(w);
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(dibujo(3000, 2000), "Frente",
                                                        data::Lectura::Enlace::Seguir));
        bool editable = false;
        m_enEditor = [&](APLwImagenes &editor) {
            // Visibility has to be read before the click, since accepting ends the dialog.
            editable = control<ui::BotonPlano>(editor, "BotonAceptar")->isVisible();
            // The editor works on a reduced copy of a 3000 x 2000 picture. The size checks that
            // follow show that the accepted picture still returns at full size.
            QVERIFY(editor.modelo().reducida());
            control<ui::BotonPlano>(editor, "BotonAceptar")->click();
        };
        w->proFormDatos_Abrir(false);
        editarMiniatura(w, 1);
        QVERIFY(editable);
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        QVERIFY(!data::sesion().dialogoAceptado());
        QCOMPARE(
            ::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->imagen().size(),
            QSize(3000, 2000));

        QVERIFY(w->proFormDatos_Guardar());
        const auto d =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT Archivo FROM DocumentosD WHERE NoHistoria = ?", {"1234"});
        QCOMPARE(d.filas.size(), 1);
        // The row's path is relative to the session's archive folder. The two are joined with
        // nothing between them, so the separator has to come from one of them.
        QImageReader lector(data::sesion().ZUVGLvCarpetaArchivo + d.valor(0, "Archivo").toString());
        QCOMPARE(lector.format(), QByteArray("jpeg"));
        QCOMPARE(lector.read().size(), QSize(3000, 2000));
        // The temporary bitmap went once the JPEG was written.
        QCOMPARE(
            QDir(m_clinica->programa() + "Quorvanta KX").entryList({"*.mvvddtmp"}, QDir::Files),
            QStringList{});
    }

    // A line drawn with Shift comes back on the thumbnail at the picture's own
    // size and is stored; a stroke given up with "Sí" leaves the thumbnail alone.
    void dibujoSobreLaMiniatura()
    {
        APLwDocumentos *w = abrir(1);
        QVERIFY(w);
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(dibujo(3000, 2000), "Frente",
                                                        data::Lectura::Enlace::Seguir));
        m_enEditor = [](APLwImagenes &editor) {
            editor.BarraBTN_FormatoColorOPT_Click(4); // black
            editor.BarraBTN_FormatoBordeOPT_Click(4);
            control<ui::BotonPlano>(editor, "BarraBTN_Tool", 5)->click();
            // Shift turns the drag into a 45-degree diagonal from (100, 100).
            QTest::mousePress(control<images::LienzoVista>(editor, "Lienzo"), Qt::LeftButton,
                              Qt::ShiftModifier, {100, 100});
            QTest::mouseMove(control<images::LienzoVista>(editor, "Lienzo"), {600, 300});
            QTest::mouseRelease(control<images::LienzoVista>(editor, "Lienzo"), Qt::LeftButton,
                                Qt::ShiftModifier, {600, 300});
            control<ui::BotonPlano>(editor, "BotonAceptar")->click();
        };
        editarMiniatura(w, 1);
        const QImage editada =
            ::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->imagen();
        QCOMPARE(editada.size(), QSize(3000, 2000));
        // (300, 300) on the fitted canvas is about (641, 641) on the picture.
        const double e = 1404.0 / 3000;
        // e is 0.468 canvas pixels per picture pixel, so 300 becomes 641 and 100 becomes 214.
        // Without Shift, the drag to (600, 300) would cross x = 300 at y = 180, so ink at (300,
        // 300) proves the diagonal. The second point lies off the line and must keep the light
        // background.
        QVERIFY(qGray(editada.pixel(qRound(300 / e), qRound(300 / e))) < 60);
        QVERIFY(qGray(editada.pixel(qRound(300 / e), qRound(100 / e))) > 200);

        // A stroke, then closing with "Sí": nothing comes back.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        // The answer queued above is taken when the close button asks its question, so it has to
        // be waiting before the editor opens. A press and release on one spot is already enough to
        // count as a change.
        m_enEditor = [](APLwImagenes &editor) {
            control<ui::BotonPlano>(editor, "BarraBTN_Tool", 2)->click();
            QTest::mousePress(control<images::LienzoVista>(editor, "Lienzo"), Qt::LeftButton, {},
                              {700, 100});
            QTest::mouseRelease(control<images::LienzoVista>(editor, "Lienzo"), Qt::LeftButton, {},
                                {700, 100});
            editor.botonCerrar()->click();
        };
        editarMiniatura(w, 1);
        // The list covers everything since init, so it also shows that accepting the first edit
        // asked nothing.
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Desea salir SIN guardar los cambios realizados?"});
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->imagen() ==
                editada);

        QVERIFY(w->proFormDatos_Guardar());
        const auto d =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT Archivo FROM DocumentosD WHERE NoHistoria = ?", {"1234"});
        QCOMPARE(d.filas.size(), 1);
        const QImage guardada(data::sesion().ZUVGLvCarpetaArchivo +
                              d.valor(0, "Archivo").toString());
        QCOMPARE(guardada.size(), QSize(3000, 2000));
        // JPEG compression shifts pixel values, so the stored file is held to the same threshold
        // and not compared pixel by pixel with the thumbnail.
        QVERIFY(qGray(guardada.pixel(qRound(300 / e), qRound(300 / e))) < 60);
    }

    void entradaGuardadaSoloVer()
    {
        APLwDocumentos *nueva = abrir(1);
        QVERIFY(nueva);
        QVERIFY(::control<documents::PanelImagenes>(*nueva, "PanelImagenes")
                    ->proModulo_Imagen_AgregarMiniatura(dibujo(300, 200), "Rx",
                                                        data::Lectura::Enlace::Seguir));
        QVERIFY(nueva->proFormDatos_Guardar());
        // init emptied Documentos, so the highest number belongs to the entry just stored.
        const int no = data::Bd::consultar(m_clinica->cadenaDatos(),
                                           "SELECT MAX(NoDocumento) AS n FROM Documentos", {})
                           .valor(0, "n")
                           .toInt();
        cleanup();
        APLwDocumentos *w = abrir(2, no);
        QVERIFY(w);
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 2);
        // Both flags start at the value that fails the test, so a callback that never ran cannot
        // pass for a hidden accept button.
        bool aceptar = true;
        bool abierto = false;
        m_enEditor = [&](APLwImagenes &editor) {
            abierto = true;
            aceptar = control<ui::BotonPlano>(editor, "BotonAceptar")->isVisible();
            editor.botonCerrar()->click();
        };
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1));
        // QImage copies on write, so this keeps the old pixels whatever later happens to the
        // thumbnail.
        const QImage antes =
            ::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->imagen();
        editarMiniatura(w, 1);
        QVERIFY(abierto);
        QVERIFY(!aceptar);
        QVERIFY(::control<documents::PanelImagenes>(*w, "PanelImagenes")->miniatura(1)->imagen() ==
                antes);
    }
};

QTEST_MAIN(TstEditorImagenPrograma)
#include "tst_editorimagenprograma.moc"
