/*
 * Drives the record-entry window's toolbar through its print, remove, options and ICD-10 actions,
 * and checks what reaches the printers, the panels and the entry state. A recording window
 * replaces the three printing procedures with lines in a shared string list, which the tests
 * compare as a whole, so order counts as well as content. The suite setup builds one clinic, its
 * structure and a dialog handler that plays the user; the per-test setup then resets the recorded
 * calls, queued answers and lookup switches. Most tests make a new window, fill it with numbered
 * items, select one, act, and compare state with panels. One test goes through the program's own
 * editor service instead, to cover the real wiring.
 */
#include "app/Programa.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Sesion.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ZUVwRefCIE10.h"
#include "editor/APLwDocumentos.h"
#include "editor/OpcionEditor.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/DocumentosFalsos.h"
#include "structures/TablaDatos.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace documents;
using editor::APLwDocumentos;
using editor::OpcionEditor;

namespace
{

const QString kPausa =
    "Ésta es la [PAUSA] entre hojas. Haga clic en [ACEPTAR] para continuar con la siguiente";

// The record-entry window with its three printing procedures writing their
// calls down, together with the page shown at each document print:
// "doc <pantalla><escoger> <titulo> fila <fila seleccionada>",
// "presc <pantalla><escoger> <fila>", "img <pantalla><escoger> <unica> <indice> <porHoja>".
class EditorGrabado : public APLwDocumentos
{
public:
    // Keeps a reference, so the list has to outlive the window. The test object's own list does,
    // since the windows are locals of its test functions.
    explicit EditorGrabado(QStringList &llamadas) : m_llamadas(llamadas) {}

    // The title alone does not prove that the right page was printed, so the selected row is read
    // at the moment of the call. It is 0 when the page shown is not a document. The two flags come
    // out as digits: "doc 10" is pantalla true and escoger false.
    void proGeneral_Documento_Imprimir(bool pantalla, bool escoger, const QString &titulo) override
    {
        m_llamadas << QString("doc %1%2 %3 fila %4")
                          .arg(pantalla)
                          .arg(escoger)
                          .arg(titulo)
                          .arg(estado().ZUVDOCvFormDatosTipo == 1 ? documentoSeleccionado() : 0);
    }
    // Writes for example "presc 10 1": pantalla true, escoger false, row 1.
    void proGeneral_Prescripcion_Imprimir(bool pantalla, bool escoger, int fila) override
    {
        m_llamadas << QString("presc %1%2 %3").arg(pantalla).arg(escoger).arg(fila);
    }
    // Writes for example "img 10 1 2 4": pantalla true, escoger false, unica true, index 2, four
    // per sheet.
    void proGeneral_Imagen_Imprimir(bool pantalla, bool escoger, bool unica, int indice,
                                    int porHoja) override
    {
        m_llamadas << QString("img %1%2 %3 %4 %5")
                          .arg(pantalla)
                          .arg(escoger)
                          .arg(unica)
                          .arg(indice)
                          .arg(porHoja);
    }

private:
    // Not owned; shared with the test object, so prints, pauses and confirmations land in one
    // sequence.
    QStringList &m_llamadas;
};

} // namespace

// The editor's toolbar and its pop-ups on a new entry of patient "1234"
// "Paciente Ejemplo", structure "EVOLUCION" "Evolución médica" with a short
// text "Motivo de consulta" (20 characters), a long text "Notas" and a yes/no
// "Fumador", through the program's own wiring. The reference store holds a
// few ICD-10 codes; the recovery copies are written down instead of kept.
class TstBarraEditor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_csv;
    // Serves both as the folder handed to each test's session and as the place where imagen()
    // writes its pictures.
    QTemporaryDir m_raiz;
    // Created in initTestCase, because it needs the CSV files to be written first.
    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Its `guarda` flag decides whether a copy counts as written; its `llamadas` list holds the
    // calls made.
    RecuperacionFalsa m_recuperacion;
    // Declared after the fake it points to, so it is destroyed before it. It is optional because
    // it can only be put in place once initTestCase has installed the program.
    std::optional<core::Sustitucion<core::RecuperacionDocumentos>> m_enLugarDeRecuperacion;
    // The dialog handler that was there before; windows this suite does not play itself are passed
    // on to it.
    std::function<int(QDialog &)> m_otrasVentanas;
    // What the ICD-10 window is asked to look up and whether the result is inserted.
    QString m_busqueda;
    // When false, the lookup is searched but its insert button is not pressed.
    bool m_insertar = true;
    QString m_botonInsertar; // the insert button's caption, "" when hidden
    int m_vecesCIE10 = 0;
    // Null except while guardar() runs; the dialog handler tests it before reading the cursor.
    QWidget *m_vigilada = nullptr; // the window whose pointer a store shows
    QStringList m_llamadas;

    // Dereferences the clinic, so it is usable only after initTestCase has created it.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // The patient number and the document name must match the rows that initTestCase inserts,
    // since the window is opened on them.
    static core::ParametrosEditor parametros()
    {
        core::ParametrosEditor p;
        p.inProceso = 1;
        p.inPacienteNombre = "Paciente Ejemplo";
        p.inPacienteNoKX = "1234";
        p.inDocumentoTitulo = "Evolución médica";
        p.inDocumentoNombre = "EVOLUCION";
        return p;
    }

    // A new entry in a window that writes its prints down.
    std::unique_ptr<EditorGrabado> nueva()
    {
        // The recorder is built directly and not through the editor service, because only this
        // type has the overridden printing procedures.
        auto w = std::make_unique<EditorGrabado>(m_llamadas);
        w->proFormUI_Inicializar(parametros());
        return w;
    }

    // Returns the path of a small plain-coloured PNG, or an empty string when it could not be
    // saved. Using a name twice within the run overwrites the earlier file.
    QString imagen(const QString &nombre, const QColor &color) const
    {
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(color);
        const QString ruta = m_raiz.filePath(nombre + ".png");
        return i.save(ruta) ? ruta : QString();
    }

    // `documentos` rows (the main one and "Anexo <i>"), `prescripciones`
    // ("Receta <i>") and `imagenes` ("Imagen <i>"), the main document shown.
    void llenar(APLwDocumentos &w, int documentos, int prescripciones, int imagenes)
    {
        // Starts at 2 because a new entry already has the main document in row 1; with
        // `documentos` at 1 nothing is added.
        for (int i = 2; i <= documentos; ++i)
            w.proModulo_Documento_Agregar("EVOLUCION", QString("Anexo %1").arg(i), false, 0);
        // The number is part of both title and text, so after a removal a test can tell which
        // prescription is left in a row.
        for (int i = 1; i <= prescripciones; ++i)
            w.proModulo_Prescripcion_Agregar(QString("Receta %1").arg(i),
                                             QString("Texto %1").arg(i), false, 0, false);
        // The colours repeat after three: image 4 takes index (4 - 1) % 3 = 0, red again.
        const QColor colores[] = {Qt::red, Qt::green, Qt::blue};
        // Images are added without selecting them, so the image panel's selection stays at 0 until
        // a test selects one.
        for (int i = 1; i <= imagenes; ++i)
            w.proModulo_Imagen_Agregar(imagen(QString("i%1").arg(i), colores[(i - 1) % 3]),
                                       QString("Imagen %1").arg(i), false);
        // Gives the tests one common starting point: the additions above may have changed the
        // page, and this puts the main document back.
        w.seleccionDocumento(1);
    }

    // The thumbnail's tooltip carries the image name. An empty result means there is no thumbnail
    // `n`, so a comparison fails instead of crashing.
    static QString nombreImagen(APLwDocumentos &w, int n)
    {
        const MiniaturaImagen *m =
            ::control<documents::PanelImagenes>(w, "PanelImagenes")->miniatura(n);
        return m ? m->toolTip() : QString();
    }

    static ui::Rejilla *recetas(APLwDocumentos &w)
    {
        return ::control<ui::Rejilla>(w, "PanelPrescripcionesLST");
    }

    // The field inserted with order 1 is reached as text control 1 of the first document page.
    static QLineEdit *motivo(APLwDocumentos &w)
    {
        return w.pagina(1)->control<QLineEdit>(Arreglo::TXT, 1);
    }

    // Delivers the focus event straight to the control, so the window notes the field even when it
    // is not shown or active. The application's real keyboard focus does not move.
    static void enfocar(QWidget *control)
    {
        QFocusEvent foco(QEvent::FocusIn);
        QApplication::sendEvent(control, &foco);
    }

    // Adds one field to the structure "EVOLUCION". The order also sets the vertical position,
    // twice its value: fields 1, 2 and 3 go to 2, 4 and 6, so they do not share a row. `tamano` is
    // the character limit, empty for none.
    bool campo(int orden, const QString &nombre, const QString &titulo, const QString &objeto,
               const QString &tamano)
    {
        return m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentosD (Documento, Orden, Campo, Titulo, Objeto, "
            "MLateral, MSuperior, TAncho, TAlto, Formato, Tamaño, Datos, Requerido, Activo) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"EVOLUCION", orden, nombre, titulo, objeto, "1", QString::number(orden * 2), "5", "1",
             "", tamano, "ZUV5¶¶", "0", true});
    }

private Q_SLOTS:
    // The order matters: the CSV files exist before the clinic is given their folder, the program
    // is installed before the fake recovery goes in, and the previous dialog handler is saved
    // before it is replaced.
    void initTestCase()
    {
        QFile f(m_csv.filePath("cie10.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The two codes differ in length on purpose of the tests: "Asma (J45)" takes 10 characters
        // and fits the short text, while "Asma predominantemente alérgica (J450)" takes 38 and can
        // never fit its 20.
        f.write("code,description\n"
                "J45,Asma\n"
                "J450,Asma predominantemente alérgica\n");
        // Closing writes the buffered text to disk before the clinic reads the folder.
        f.close();
        // These two get a header row and no data. Each file is closed when its QFile leaves the
        // loop body.
        for (const char *otro : {"departamentos.csv", "ciudades.csv"}) {
            QFile g(m_csv.filePath(otro));
            QVERIFY(g.open(QIODevice::WriteOnly));
            g.write(QByteArray(otro) == "ciudades.csv" ? "a,b,c\n" : "a,b\n");
        }
        // Takes the folder, not the single files, so the three names written above are part of the
        // contract.
        m_clinica = std::make_unique<ClinicaPrueba>(m_csv.path());
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        // From here on the copies go to the fake, which lets guardarPendiente count them and make
        // them fail.
        m_enLugarDeRecuperacion.emplace(&m_recuperacion);
        // Has to be read before the next assignment, or the earlier handler would be lost and
        // other dialogs could not be passed on.
        m_otrasVentanas = plataforma().alEjecutar;
        // Stands in for the user in each dialog and returns its result. Dialogs are told apart by
        // object name: the save confirmation is refused, the ICD-10 lookup is worked through its
        // controls, and the rest goes to the earlier handler.
        plataforma().alEjecutar = [this](QDialog &d) {
            if (d.objectName() == "APLwDocumentosGuardar") {
                // The cursor is read here because the store is still under way while the dialog is
                // being answered; after the click it is already back to the arrow.
                m_llamadas << QString("confirmar reloj %1")
                                  .arg(m_vigilada &&
                                       m_vigilada->cursor().shape() == Qt::WaitCursor);
                // Refusing the confirmation is what lets guardar() check an entry that was not
                // stored.
                d.reject();
                return d.result();
            }
            // Without an earlier handler an unexpected dialog counts as cancelled, so it cannot
            // hold up the run.
            if (d.objectName() != "ZUVwRefCIE10")
                return m_otrasVentanas ? m_otrasVentanas(d) : int(QDialog::Rejected);
            // The real lookup, driven through its controls.
            ++m_vecesCIE10;
            // The cast is unchecked and rests on the object name compared just above.
            auto &c = static_cast<ZUVwRefCIE10 &>(d);
            // Read before anything is clicked. isVisibleTo asks whether the button itself is
            // hidden, even if the dialog is not on the screen; an empty caption thus means that no
            // field can take the diagnosis.
            m_botonInsertar = control<ui::BotonPlano>(c, "BotonInsertar")->isVisibleTo(&c)
                                  ? control<ui::BotonPlano>(c, "BotonInsertar")->text()
                                  : QString();
            // Search first, then choose: the row can only be selected once the click below has
            // filled the list.
            control<QLineEdit>(c, "ItemText")->setText(m_busqueda);
            control<ui::BotonPlano>(c, "ItemBoton")->click();
            control<ui::Rejilla>(c, "Listado")->setFilaSeleccionada(1);
            // If the button is disabled or the test asked only to consult, the dialog's result is
            // returned as it stands.
            if (m_insertar && control<ui::BotonPlano>(c, "BotonInsertar")->isEnabled())
                control<ui::BotonPlano>(c, "BotonInsertar")->click();
            return d.result();
        };
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        // The structure's header row; the fields added below refer to it by the name "EVOLUCION".
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"EVOLUCION", "Evolución médica", true}));
        // Order and type decide how the tests reach each field: the short text as TXT 1, the long
        // text as MEM 2 and the yes/no as OSN 3.
        QVERIFY(campo(1, "motivo", "Motivo de consulta", "TXTCT", "20"));
        QVERIFY(campo(2, "notas", "Notas", "TXTAM", ""));
        QVERIFY(campo(3, "fumador", "Fumador", "OSINO", ""));
    }

    // Qt Test runs this before each test function and again before each data row, so no calls,
    // messages or queued answers carry over. The dialog handler is not reset and lasts for the
    // whole suite.
    void init()
    {
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 15), m_raiz.path()));
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().dialogos.clear();
        plataforma().alMensaje = nullptr;
        m_recuperacion.llamadas.clear();
        // Copies succeed unless a row of guardarPendiente says otherwise.
        m_recuperacion.guarda = true;
        m_llamadas.clear();
        m_busqueda = "J45";
        m_insertar = true;
        m_botonInsertar.clear();
        m_vecesCIE10 = 0;
    }

    // ---- the print pop-up ----------------------------------------------------

    void todoElContenido_data()
    {
        // With two documents there is one pause, between them, and none after the last. The three
        // images give a single call with unica 0 and index 0, not one call per image.
        QTest::addColumn<bool>("pausar");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("con pausa")
            << true
            << QStringList{"doc 10 Evolución médica fila 1", "pausa", "doc 10 Anexo 2 fila 2",
                           "presc 10 1", "img 10 0 0 1"};
        QTest::newRow("sin pausa")
            << false
            << QStringList{"doc 10 Evolución médica fila 1", "doc 10 Anexo 2 fila 2", "presc 10 1",
                           "img 10 0 0 1"};
    }

    // Two documents, one prescription and three images: each document prints
    // from its own page, and the page shown before comes back.
    void todoElContenido()
    {
        // Opens the pop-up, prints the whole content with its own button and compares the complete
        // sequence of prints and pauses.
        QFETCH(bool, pausar);
        QFETCH(QStringList, llamadas);
        auto w = nueva();
        llenar(*w, 2, 1, 3);
        // No thumbnail is selected, which is why the expected image call carries index 0.
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 0);
        // Messages go into the same list as the prints, so the comparison also proves where the
        // pause falls. A message with another text, icon or set of buttons is recorded by its text
        // and breaks the match.
        plataforma().alMensaje = [this] {
            const ui::Mensaje &m = plataforma().mensajes.last().mensaje;
            m_llamadas << (m.texto == kPausa && m.icono == ui::IconoMensaje::Informacion &&
                                   m.botones == ui::BotonesMensaje::Aceptar
                               ? "pausa"
                               : m.texto);
        };
        // Choosing the whole content also turns the pause on, so the row without pause has to
        // switch it off afterwards; done before, the click would be undone here.
        w->BotonImprimirMenuOPTcont_Click(2);
        if (!pausar)
            w->BotonImprimirMenuCHKopciones_Click(2);
        // The pop-up is really opened so that the checks after printing can show that it closes.
        w->BotonImprimirOpciones_Click();
        QCOMPARE(w->estado().ZUVDOCvMenuVisible, QString("MenuImprimir"));
        ::control<ui::BotonPlano>(*w, "BotonImprimirMenuBTN")->click();
        QCOMPARE(m_llamadas, llamadas);
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        QVERIFY(::control<QFrame>(*w, "BotonImprimirMenu")->isHidden());
        // Row 2 was the last document printed, so finding row 1 here shows that the page was put
        // back.
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 1);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filaSeleccionada(), 1);
    }

    // Printing every document from a prescription on the page brings the
    // prescription back afterwards.
    void vuelveAlElementoMostrado()
    {
        auto w = nueva();
        llenar(*w, 2, 2, 0);
        // The starting page is deliberately not a document, so printing the documents has to leave
        // the prescription and return to it.
        w->seleccionPrescripcion(2);
        w->BotonImprimirMenuOPTcont_Click(2);
        // Takes the prescriptions out. Images stay marked, but the entry has none, so no image
        // call is expected.
        w->BotonImprimirMenuCHKcont_todo_Click(2);
        // Whole content switched the pause on; this switches it off so that no message comes
        // between the documents.
        w->BotonImprimirMenuCHKopciones_Click(2);
        w->BotonImprimirMenuBTN_Click();
        QCOMPARE(m_llamadas,
                 QStringList({"doc 10 Evolución médica fila 1", "doc 10 Anexo 2 fila 2"}));
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 2);
        QCOMPARE(recetas(*w)->filaSeleccionada(), 2);
        // While a prescription is shown, no row of the document list may stay selected.
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filaSeleccionada(), 0);
        QVERIFY(::control<documents::HojaPrescripcion>(*w, "Formulario",
                                                       w->estado().ZUVDOCvFormularioIndice)
                    ->isVisibleTo(w.get()));
        // Page 2 was the last one shown for printing and must be hidden again.
        QVERIFY(!w->pagina(2)->isVisibleTo(w.get()));
    }

    // A click on the toolbar's background closes the pop-up and leaves the
    // wheel to the page.
    void clicEnLaBarra()
    {
        // Needs an active window, because the test ends by asking which control has the keyboard
        // focus.
        auto w = nueva();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Looks for a spot on the bar with no child widget, going right in steps of 10 at height
        // 10. A null QPoint means none found yet; a found point has y = 10 and so is never null.
        QPoint vacio;
        for (int x = 0; x < ::control<QFrame>(*w, "BotonesFRM")->width() && vacio.isNull(); x += 10)
            if (!::control<QFrame>(*w, "BotonesFRM")->childAt(x, 10))
                vacio = QPoint(x, 10);
        QVERIFY(!vacio.isNull());
        // Focus starts in a text field, so that its later move to the scroll bar can be seen.
        motivo(*w)->setFocus();
        w->BotonOpciones_Click();
        QVERIFY(::control<QFrame>(*w, "BotonOpcionesMenu")->isVisible());
        QTest::mouseClick(::control<QFrame>(*w, "BotonesFRM"), Qt::LeftButton, {}, vacio);
        QVERIFY(::control<QFrame>(*w, "BotonOpcionesMenu")->isHidden());
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        // Retried for a while, since the focus may move only after pending events are handled.
        QTRY_VERIFY(::control<QScrollBar>(*w, "FormScroll")->hasFocus());
        // Clears the mark for unsaved changes, so that closing the window does not meet a modified
        // entry.
        w->proFormDatos_Abrir(false);
        w->close();
    }

    void soloImagenesSinImagenes()
    {
        // Removing documents and prescriptions from the whole content leaves images only, and this
        // entry has none.
        auto w = nueva();
        llenar(*w, 1, 1, 0);
        w->BotonImprimirMenuOPTcont_Click(2);
        w->BotonImprimirMenuCHKcont_todo_Click(1);
        w->BotonImprimirMenuCHKcont_todo_Click(2);
        w->BotonImprimirMenuBTN_Click();
        QVERIFY(m_llamadas.isEmpty());
        // Nothing of what was chosen is in the entry: the window says so.
        QCOMPARE(plataforma().textos(), QStringList{QString::fromUtf8(editor::kNadaQueImprimir)});
        // Without this the second half could not be told apart from the first, whose message is
        // still in the list.
        plataforma().mensajes.clear();
        // With an image the same choice prints the images alone.
        w->proModulo_Imagen_Agregar(imagen("sola", Qt::red), "Sola", true);
        w->BotonImprimirMenuBTN_Click();
        // The image was added as selected, so the call has index 1, yet unica is 0 because the
        // whole content was chosen.
        QCOMPARE(m_llamadas, QStringList{"img 10 0 1 1"});
    }

    void grupos()
    {
        // Follows the pop-up's dependent options: "where" and scope allow one choice each, and the
        // choice of content decides which of the other groups is enabled.
        auto w = nueva();
        const auto alcance = [&w](int i) {
            return ::control<OpcionEditor>(*w, "BotonImprimirMenuOPTcont_actual", i);
        };
        const auto incluir = [&w](int i) {
            return ::control<OpcionEditor>(*w, "BotonImprimirMenuCHKcont_todo", i);
        };
        OpcionEditor *pausa =
            ::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKopciones", 2);
        // Off at the start, so that finding it on further down can only come from choosing the
        // whole content.
        QVERIFY(!pausa->marcada());
        // Where: one at a time.
        w->BotonImprimirMenuOPTdonde_Click(3);
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 3)->clave(),
                 QString("icoEstadoON"));
        QVERIFY(!::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 1)->marcada());
        QVERIFY(!::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 2)->marcada());
        QCOMPARE(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 1)->clave(),
                 QString("icoEstadoOFF"));
        w->BotonImprimirMenuOPTcont_actual_Click(2);
        QVERIFY(alcance(2)->marcada() && !alcance(1)->marcada());

        w->BotonImprimirMenuOPTcont_Click(2);
        QVERIFY(pausa->marcada());
        QCOMPARE(pausa->clave(), QString("icoCheckON"));
        // With the whole content chosen, the scope options take the greyed picture, lose their tag
        // and are disabled along with their labels, so neither can count as chosen.
        for (int i = 1; i <= 2; ++i) {
            QCOMPARE(alcance(i)->clave(), QString("icoEstadoOX"));
            QVERIFY(alcance(i)->tag().isEmpty());
            QVERIFY(!alcance(i)->isEnabled() &&
                    !::control<QLabel>(*w, "BotonImprimirMenuOPTcont_actual_LBL", i)->isEnabled());
        }
        // The three kinds to include start marked, so a test that wants fewer has to switch some
        // off.
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(incluir(i)->marcada());
            QVERIFY(incluir(i)->isEnabled() &&
                    ::control<QLabel>(*w, "BotonImprimirMenuCHKcont_todo_LBL", i)->isEnabled());
        }
        QVERIFY(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTcont", 2)->marcada());
        QVERIFY(!::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTcont", 1)->marcada());

        // The current content again: scope back to "Actual", the pause as it was.
        w->BotonImprimirMenuCHKopciones_Click(2);
        w->BotonImprimirMenuOPTcont_Click(1);
        QVERIFY(!pausa->marcada());
        QVERIFY(alcance(1)->marcada() && !alcance(2)->marcada());
        QVERIFY(alcance(1)->isEnabled() && alcance(2)->isEnabled());
        // The include options mirror the scope: greyed and unmarked as soon as the current content
        // is chosen.
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(incluir(i)->clave(), QString("icoCheckOX"));
            QVERIFY(!incluir(i)->marcada() && !incluir(i)->isEnabled());
        }
        // And the whole content once more turns the pause on again.
        w->BotonImprimirMenuOPTcont_Click(2);
        QVERIFY(pausa->marcada());
    }

    // A click on an option's label is a click on its picture; a greyed one does nothing.
    void clicEnEtiqueta()
    {
        // The window is shown because these clicks go to the labels as real mouse events, not
        // through the handlers.
        auto w = nueva();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->BotonImprimirOpciones_Click();
        // Choosing the whole content here also greys the scope group, which the next click depends
        // on.
        QTest::mouseClick(::control<QLabel>(*w, "BotonImprimirMenuOPTcont_LBL", 2), Qt::LeftButton);
        QVERIFY(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTcont", 2)->marcada());
        QVERIFY(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKopciones", 2)->marcada());
        // This label belongs to a group that has just been disabled, so the click must not mark
        // its option.
        QTest::mouseClick(::control<QLabel>(*w, "BotonImprimirMenuOPTcont_actual_LBL", 2),
                          Qt::LeftButton);
        QVERIFY(
            !::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTcont_actual", 2)->marcada());
        // Here the click lands on the picture itself, fetched as a plain QLabel. It was marked by
        // the choice above, so one click clears it.
        QTest::mouseClick(::control<QLabel>(*w, "BotonImprimirMenuCHKcont_todo", 3),
                          Qt::LeftButton);
        QVERIFY(
            !::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKcont_todo", 3)->marcada());
        QTest::mouseClick(::control<QLabel>(*w, "BotonImprimirMenuOPTdonde_LBL", 2),
                          Qt::LeftButton);
        QVERIFY(::control<editor::OpcionEditor>(*w, "BotonImprimirMenuOPTdonde", 2)->marcada());
        // The option clicks leave the pop-up open.
        QCOMPARE(w->estado().ZUVDOCvMenuVisible, QString("MenuImprimir"));
        w->proFormDatos_Abrir(false);
        w->close();
    }

    void prescripcionesCentradas()
    {
        // Set before the window is made, because the option takes its first state from the
        // session.
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = true;
        auto w = nueva();
        OpcionEditor *centradas =
            ::control<editor::OpcionEditor>(*w, "BotonImprimirMenuCHKopciones", 1);
        QVERIFY(centradas->marcada());
        // Each click writes the new value back to the session at once; no printing is needed to
        // keep it.
        w->BotonImprimirMenuCHKopciones_Click(1);
        QVERIFY(!centradas->marcada());
        QCOMPARE(centradas->clave(), QString("icoCheckOFF"));
        QVERIFY(!data::sesion().ZUVGLvPrefPrescripcionesImpCentro);
        w->BotonImprimirMenuCHKopciones_Click(1);
        QVERIFY(data::sesion().ZUVGLvPrefPrescripcionesImpCentro);
        QVERIFY(m_llamadas.isEmpty());
    }

    void imagenesPorHoja_data()
    {
        // An empty box counts as one image per sheet. In both rows unica is 1 and the index is 2,
        // the image selected.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("llamada");
        QTest::newRow("vacío") << ""
                               << "img 10 1 2 1";
        QTest::newRow("4") << "4"
                           << "img 10 1 2 4";
    }

    void imagenesPorHoja()
    {
        QFETCH(QString, texto);
        QFETCH(QString, llamada);
        auto w = nueva();
        llenar(*w, 1, 0, 3);
        w->seleccionImagen(2);
        // The box starts at "1"; the row's text then replaces it.
        QCOMPARE(::control<QLineEdit>(*w, "ItemListTXT", 2)->text(), QString("1"));
        ::control<QLineEdit>(*w, "ItemListTXT", 2)->setText(texto);
        // No content option is touched, so the default, the current content, prints just the
        // selected image.
        w->BotonImprimirMenuBTN_Click();
        QCOMPARE(m_llamadas, QStringList{llamada});
    }

    // The toolbar's button prints the item on the page on the current printer.
    void botonImprimir_data()
    {
        // The digits "00" mean neither pantalla nor escoger is set, unlike the "10" of the
        // pop-up's button.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("llamada");
        QTest::newRow("documento") << 1 << "doc 00 Anexo 2 fila 2";
        QTest::newRow("prescripción") << 2 << "presc 00 2";
        QTest::newRow("imagen") << 3 << "img 00 1 3 1";
    }

    void botonImprimir()
    {
        QFETCH(int, tipo);
        QFETCH(QString, llamada);
        auto w = nueva();
        // The 9 put in the per-sheet box next must not show in the image call, which expects 1:
        // the toolbar button does not use the pop-up's settings.
        llenar(*w, 2, 2, 3);
        ::control<QLineEdit>(*w, "ItemListTXT", 2)->setText("9");
        if (tipo == 1)
            w->seleccionDocumento(2);
        else if (tipo == 2)
            w->seleccionPrescripcion(2);
        else
            w->seleccionImagen(3);
        // Opened only to show that printing from the toolbar closes it.
        w->BotonOpciones_Click();
        ::control<ui::BotonPlano>(*w, "BotonImprimir")->click();
        QCOMPARE(m_llamadas, QStringList{llamada});
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
    }

    void sinDerechoDeImprimir()
    {
        // Without the right, both the pop-up's button and the toolbar's button do nothing, and no
        // message explains it. The flag is set before the window is made.
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = false;
        auto w = nueva();
        llenar(*w, 1, 1, 1);
        w->BotonImprimirMenuOPTcont_Click(2);
        w->BotonImprimirMenuBTN_Click();
        w->BotonImprimir_Click();
        QVERIFY(m_llamadas.isEmpty());
        QVERIFY(plataforma().mensajes.isEmpty());
    }

    // ---- removing --------------------------------------------------------------

    void pregunta_data()
    {
        // The document row uses "Anexo 2" because the main document cannot be removed and would
        // raise no question.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("documento") << 1 << "¿Seguro que deseas quitar el documento: 'Anexo 2'?";
        QTest::newRow("prescripción")
            << 2 << "¿Seguro que deseas quitar la prescripción: 'Receta 1'?";
        QTest::newRow("imagen") << 3 << "¿Seguro que deseas quitar la imagen: 'Imagen 1'?";
    }

    // Answering No (or closing the question) changes nothing.
    void pregunta()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        auto w = nueva();
        llenar(*w, 2, 1, 1);
        if (tipo == 1)
            w->seleccionDocumento(2);
        else if (tipo == 2)
            w->seleccionPrescripcion(1);
        else
            w->seleccionImagen(1);
        // Filling the entry may have marked it as changed; resetting here makes the last check
        // speak only of the refused removal.
        w->proFormDatos_Abrir(false);
        // The answer has to be queued before the click, because the question is answered while the
        // click is being handled.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        ::control<ui::BotonPlano>(*w, "BotonQuitar")->click();
        QCOMPARE(plataforma().mensajes.size(), 1);
        const ui::Mensaje &m = plataforma().mensajes.first().mensaje;
        QCOMPARE(m.texto, texto);
        QCOMPARE(m.icono, ui::IconoMensaje::Pregunta);
        QCOMPARE(m.botones, ui::BotonesMensaje::SiNo);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filas(), 2);
        QCOMPARE(recetas(*w)->filas(), 1);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 1);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, tipo);
        QVERIFY(!w->estado().ZUVDOCvFormDatosCambios);
    }

    // Nothing removable on the page: no question, nothing changes.
    void nadaQueQuitar()
    {
        // Three cases must stay silent: the main document, an image without a selected thumbnail,
        // and a window that was never initialised.
        auto w = nueva();
        llenar(*w, 1, 0, 1);
        w->BotonQuitar_Click(); // the main document stays
        w->seleccionImagen(1);  // an image with no thumbnail selected
        // Hides the selection while the image is still on the page, so the button has no thumbnail
        // to act on.
        w->proFormUI_SeleccionOcultar();
        w->BotonQuitar_Click();
        APLwDocumentos vacia; // nothing shown yet
        vacia.BotonQuitar_Click();
        QVERIFY(plataforma().mensajes.isEmpty());
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filas(), 1);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 1);
    }

    void quitarImagen_data()
    {
        // The image that moves into the freed place is shown next, or the new last one when the
        // last was removed. Removing 2 of 3 keeps position 2, now "Imagen 3"; removing 3 of 3
        // falls back to 2, "Imagen 2".
        QTest::addColumn<int>("seleccionada");
        QTest::addColumn<int>("despues");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("3 de 3") << 3 << 2 << "Imagen 2";
        QTest::newRow("2 de 3") << 2 << 2 << "Imagen 3";
        QTest::newRow("1 de 3") << 1 << 1 << "Imagen 2";
    }

    void quitarImagen()
    {
        QFETCH(int, seleccionada);
        QFETCH(int, despues);
        QFETCH(QString, nombre);
        auto w = nueva();
        llenar(*w, 1, 0, 3);
        w->seleccionImagen(seleccionada);
        // Resets the change mark so that the final check can only come from the removal. No answer
        // is queued this time, and the removal goes ahead.
        w->proFormDatos_Abrir(false);
        ::control<ui::BotonPlano>(*w, "BotonQuitar")->click();
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 2);
        QCOMPARE(::control<QLabel>(*w, "PanelImagenesCANT")->text(), QString("2"));
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 despues);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 3);
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(), nombre);
        // Title box and thumbnail are checked separately, since the page and the panel could
        // disagree after the places shift.
        QCOMPARE(nombreImagen(*w, despues), nombre);
        QVERIFY(::control<QLabel>(*w, "ImagenPAG")->isVisibleTo(w.get()));
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());
        // Removing changes a new entry.
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
    }

    void quitarLaUltima_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::newRow("prescripción") << 2;
        QTest::newRow("imagen") << 3;
    }

    // The last prescription or image gone, the main document is shown again.
    void quitarLaUltima()
    {
        QFETCH(int, tipo);
        auto w = nueva();
        // One item of each kind, so a single removal empties the list being tested.
        llenar(*w, 1, 1, 1);
        if (tipo == 2)
            w->seleccionPrescripcion(1);
        else
            w->seleccionImagen(1);
        QVERIFY(::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());
        ::control<ui::BotonPlano>(*w, "BotonQuitar")->click();
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, 1);
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filaSeleccionada(), 1);
        QVERIFY(w->pagina(1)->isVisibleTo(w.get()));
        QVERIFY(!::control<QLabel>(*w, "ImagenPAG")->isVisibleTo(w.get()));
        // The button was enabled for the item and must now be disabled, because the page is back
        // on the main document.
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(),
                 QString("Evolución médica"));
        if (tipo == 2) {
            QCOMPARE(recetas(*w)->filas(), 0);
            QCOMPARE(::control<QLabel>(*w, "PanelPrescripcionesCANT")->text(), QString("0"));
        } else {
            QCOMPARE(
                ::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(), 0);
            QCOMPARE(
                ::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                0);
            // With no images left, the frame marking the selected thumbnail must not stay visible.
            QVERIFY(!::control<QFrame>(*w, "PanelImagenesLST_IMGsel")->isVisibleTo(w.get()));
            QCOMPARE(::control<QLabel>(*w, "PanelImagenesCANT")->text(), QString("0"));
        }
    }

    void quitarPrescripcion_data()
    {
        // Same rule as for images: the row stays where it is unless the last one went. "queda" is
        // the number in the title and text now shown, for example 3 after removing row 2.
        QTest::addColumn<int>("seleccionada");
        QTest::addColumn<int>("despues");
        QTest::addColumn<QString>("queda");
        QTest::newRow("2 de 3") << 2 << 2 << "3";
        QTest::newRow("3 de 3") << 3 << 2 << "2";
        QTest::newRow("1 de 3") << 1 << 1 << "2";
    }

    void quitarPrescripcion()
    {
        QFETCH(int, seleccionada);
        QFETCH(int, despues);
        QFETCH(QString, queda);
        auto w = nueva();
        llenar(*w, 1, 3, 0);
        w->seleccionPrescripcion(seleccionada);
        ::control<ui::BotonPlano>(*w, "BotonQuitar")->click();
        QCOMPARE(recetas(*w)->filas(), 2);
        QCOMPARE(::control<QLabel>(*w, "PanelPrescripcionesCANT")->text(), QString("2"));
        QCOMPARE(recetas(*w)->filaSeleccionada(), despues);
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(), "Receta " + queda);
        // The sheet is looked up after the removal, using the form index the window holds now, so
        // the test types into the sheet actually on the page.
        HojaPrescripcion *hoja = ::control<documents::HojaPrescripcion>(
            *w, "Formulario", w->estado().ZUVDOCvFormularioIndice);
        QCOMPARE(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->toPlainText(),
                 "Texto " + queda);
        // What is typed now goes to the prescription shown, and only there.
        QTest::keyClicks(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"), "!");
        // Column 2 of the grid holds the prescription's text and must follow the sheet at each
        // keystroke.
        QCOMPARE(recetas(*w)->celda(despues, 2),
                 controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->toPlainText());
        QVERIFY(recetas(*w)->celda(despues, 2).contains("Texto " + queda));
        // Two rows remain, so 3 - despues is the other one: 1 for 2 and 2 for 1. A stale link
        // between sheet and row would put the "!" there.
        QVERIFY(!recetas(*w)->celda(3 - despues, 2).contains('!'));
    }

    // A picture added without selecting it (an image template) leaves the
    // image shown selected: "Quitar" and the image editor name that one.
    void agregadaSinSeleccionarNoMueveLaSeleccion()
    {
        auto w = nueva();
        // Added with selection, so this image is on the page and is number 1.
        w->proModulo_Imagen_Agregar(imagen("foto", Qt::red), "foto", true);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 1);
        w->proModulo_Imagen_Agregar(imagen("plantilla", Qt::blue), "plantilla", false);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 2);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 1);
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(), QString("foto"));
        // Refused on purpose: the test is about which image the question names, not about removing
        // it.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        ::control<ui::BotonPlano>(*w, "BotonQuitar")->click();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¿Seguro que deseas quitar la imagen: 'foto'?"});
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 2);
        // Added with no image selected, none is selected after it either.
        auto otra = nueva();
        otra->proModulo_Imagen_Agregar(imagen("plantilla", Qt::blue), "plantilla", false);
        QCOMPARE(
            ::control<documents::PanelImagenes>(*otra, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
            0);
        QVERIFY(::control<QFrame>(*otra, "PanelImagenesLST_IMGsel")->isHidden());
    }

    // The first choice of "what" names the kind on the page.
    void primeraOpcionNombraLoMostrado_data()
    {
        // The expected captions are plural kind names, not the title of the item shown.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("etiqueta");
        QTest::newRow("documento") << 1 << "Documentos";
        QTest::newRow("prescripción") << 2 << "Prescripciones";
        QTest::newRow("imagen") << 3 << "Imágenes";
    }
    void primeraOpcionNombraLoMostrado()
    {
        QFETCH(int, tipo);
        QFETCH(QString, etiqueta);
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = true;
        auto w = nueva();
        llenar(*w, 1, 1, 1);
        // Type 1 needs no selection, because llenar() leaves the main document on the page.
        if (tipo == 2)
            w->seleccionPrescripcion(1);
        else if (tipo == 3)
            w->seleccionImagen(1);
        QCOMPARE(w->estado().ZUVDOCvFormDatosTipo, tipo);
        // The caption is read after the pop-up has been opened from a read-only window.
        w->proFormUI_SoloLectura();
        ::control<ui::BotonPlano>(*w, "BotonImprimirOpciones")->click();
        QCOMPARE(::control<QLabel>(*w, "BotonImprimirMenuOPTcont_LBL", 1)->text(), etiqueta);
    }

    // The images-per-sheet box lives in the print pop-up: clicking it keeps
    // the pop-up open.
    void porHojaNoCierraElMenu()
    {
        data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir = true;
        auto w = nueva();
        w->proFormUI_SoloLectura();
        w->show();
        // Keyboard focus is checked further down, and it is only granted in an active window.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonImprimirOpciones"), Qt::LeftButton);
        QVERIFY(::control<QFrame>(*w, "BotonImprimirMenu")->isVisible());
        QTest::mouseClick(::control<QLineEdit>(*w, "ItemListTXT", 2), Qt::LeftButton);
        QTRY_VERIFY(::control<QLineEdit>(*w, "ItemListTXT", 2)->hasFocus());
        QVERIFY(::control<QFrame>(*w, "BotonImprimirMenu")->isVisible());
        QCOMPARE(w->estado().ZUVDOCvMenuVisible, QString("MenuImprimir"));
        w->close();
    }

    // Backspace in the classification box takes one letter, as in any text.
    void retrocesoEnLaClasificacion()
    {
        // Keys are sent straight to each box, so the window need not be shown.
        auto w = nueva();
        QLineEdit *caja = ::control<QLineEdit>(*w, "ItemListTXT", 1);
        caja->setFocus();
        QTest::keyClicks(caja, "Consulta");
        QTest::keyClick(caja, Qt::Key_Backspace);
        QCOMPARE(caja->text(), QString("Consult"));
        // The locked images-per-sheet box empties at once.
        QLineEdit *porHoja = ::control<QLineEdit>(*w, "ItemListTXT", 2);
        QCOMPARE(porHoja->text(), QString("1"));
        QTest::keyClick(porHoja, Qt::Key_Backspace);
        QCOMPARE(porHoja->text(), QString());
    }

    void quitarDocumento()
    {
        auto w = nueva();
        llenar(*w, 2, 0, 0);
        w->seleccionDocumento(2);
        // Clears the change mark first, so that the check at the end proves that removing a
        // document sets it.
        w->proFormDatos_Abrir(false);
        ::control<ui::BotonPlano>(*w, "BotonQuitar")->click();
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filas(), 1);
        QCOMPARE(::control<QLabel>(*w, "PanelDocumentosCANT")->text(), QString("1"));
        QCOMPARE(::control<ui::Rejilla>(*w, "PanelDocumentosLST")->filaSeleccionada(), 1);
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonQuitar")->isEnabled());
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
    }

    // Past 8 bits: the last of 300 images is removed like any other.
    void trescientasImagenes()
    {
        auto w = nueva();
        // The same file is used for the 300 images, which keeps the test from writing 300
        // pictures; only the names differ.
        const QString ruta = imagen("muchas", Qt::gray);
        for (int i = 1; i <= 300; ++i)
            w->proModulo_Imagen_Agregar(ruta, QString("Imagen %1").arg(i), false);
        // An index kept in 8 bits would turn 300 into 300 - 256 = 44 and act on the wrong image.
        w->seleccionImagen(300);
        ::control<ui::BotonPlano>(*w, "BotonQuitar")->click();
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenesCant(),
                 299);
        QCOMPARE(::control<documents::PanelImagenes>(*w, "PanelImagenes")->ZUVDOCvImagenSeleccion(),
                 299);
        QCOMPARE(::control<QLineEdit>(*w, "FormDatosTituloTXT")->text(), QString("Imagen 299"));
    }

    // ---- the options pop-up -------------------------------------------------------

    void panelPaciente()
    {
        // The window is shown because the panel's visibility is checked on the screen.
        auto w = nueva();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(::control<QFrame>(*w, "PanelPaciente")->isVisible());
        w->BotonOpciones_Click();
        ::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 1)->click();
        QVERIFY(::control<QFrame>(*w, "PanelPaciente")->isHidden());
        // The button's background tells whether the panel is hidden; it has one value here and
        // another after the second click.
        QCOMPARE(
            ui::vbColor(::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 1)->colorFondo()),
            ui::ColorVB(5592405));
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        // Choosing an option closed the pop-up, so it is opened again for the second click.
        w->BotonOpciones_Click();
        ::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 1)->click();
        QVERIFY(::control<QFrame>(*w, "PanelPaciente")->isVisible());
        QCOMPARE(
            ui::vbColor(::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 1)->colorFondo()),
            ui::ColorVB(4210752));
        w->proFormDatos_Abrir(false);
        w->close();
    }

    void guardarPendiente_data()
    {
        // In mode 0 the create right decides and in mode 1 the backup right does. "sin derecho"
        // grants only the other right, to show that it does not help. The message is expected only
        // when a copy was attempted and not written.
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("crear");
        QTest::addColumn<bool>("respaldo");
        QTest::addColumn<bool>("guarda");
        QTest::addColumn<QStringList>("llamadas");
        QTest::addColumn<bool>("mensaje");
        const QStringList una{"Recuperar_Guardar 0"};
        QTest::newRow("con derecho") << 0 << true << false << true << una << false;
        QTest::newRow("copia de respaldo") << 1 << false << true << true << una << false;
        QTest::newRow("no se guardó") << 0 << true << false << false << una << true;
        QTest::newRow("sin derecho") << 0 << false << true << true << QStringList() << false;
        QTest::newRow("respaldo sin derecho")
            << 1 << false << false << true << QStringList() << false;
    }

    void guardarPendiente()
    {
        QFETCH(int, modo);
        QFETCH(bool, crear);
        QFETCH(bool, respaldo);
        QFETCH(bool, guarda);
        QFETCH(QStringList, llamadas);
        QFETCH(bool, mensaje);
        auto w = nueva();
        w->show();
        // Changed after the window was built, so the click has to go by the session as it is at
        // that moment.
        data::Sesion &s = data::sesion();
        s.ZUVGLvSesionModo = modo;
        s.ZUVGLvPermisoDocumentosClinicosCrear = crear;
        s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo = respaldo;
        m_recuperacion.guarda = guarda;
        // Real typing, so that the entry counts as changed before the copy is asked for.
        QTest::keyClicks(motivo(*w), "dolor");
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        w->BotonOpciones_Click();
        w->BotonOpcionesMenuBTN_Click(2);
        QCOMPARE(m_recuperacion.llamadas, llamadas);
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        QCOMPARE(plataforma().textos(), mensaje ? QStringList{core::kNoSeGuardo} : QStringList());
        if (mensaje)
            QCOMPARE(plataforma().mensajes.first().mensaje.icono, ui::IconoMensaje::Critico);
        // A copy not written keeps everything as it was.
        QVERIFY(w->isVisible());
        QCOMPARE(motivo(*w)->text(), QString("dolor"));
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        // The arrow must be back after each outcome, including a failed copy or a missing right.
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        w->proFormDatos_Abrir(false);
        w->close();
    }

    // "Guardar" stores under the hourglass; a store not confirmed leaves the page editable.
    void guardar()
    {
        auto w = nueva();
        // Lets the dialog handler look at this window's cursor while the store is in progress.
        m_vigilada = w.get();
        w->BotonOpciones_Click();
        ::control<ui::BotonPlano>(*w, "BotonGuardar")->click();
        // Cleared before the first check: a failing QCOMPARE leaves the function at once, and the
        // pointer would outlive the window.
        m_vigilada = nullptr;
        QCOMPARE(m_llamadas, QStringList{"confirmar reloj 1"});
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // The process number is still the one passed in parametros(), so the entry remains the new
        // one it was.
        QCOMPARE(w->estado().ZUVDOCvFormDatosProceso, 1);
        QVERIFY(!::control<ui::BotonPlano>(*w, "BotonGuardar")->isHidden());
        QVERIFY(!motivo(*w)->isReadOnly());
    }

    // ---- the ICD-10 lookup ----------------------------------------------------------

    void cie10EnTextoCorto_data()
    {
        // In "dolor fuerte" the word "fuerte" begins at 6 and is 6 long, so it is replaced. With
        // length 0 nothing is replaced, and the text goes in at the cursor, here in front of
        // "dolor".
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("resultado");
        QTest::newRow("en lugar de la selección") << "dolor fuerte" << 6 << 6 << "dolor Asma (J45)";
        QTest::newRow("en el cursor") << "dolor" << 0 << 0 << "Asma (J45)dolor";
    }

    void cie10EnTextoCorto()
    {
        QFETCH(QString, texto);
        QFETCH(int, inicio);
        QFETCH(int, largo);
        QFETCH(QString, resultado);
        auto w = nueva();
        QLineEdit *caja = motivo(*w);
        caja->setText(texto);
        // Tells the window which field was last in use; the lookup takes its target and its button
        // caption from that.
        enfocar(caja);
        QCOMPARE(w->estado().ZUVDOCvFocoControl,
                 documents::FocoControl::campo(documents::Arreglo::TXT, 1));
        caja->setCursorPosition(inicio);
        // Skipped for length 0, so that row keeps a bare cursor.
        if (largo > 0)
            caja->setSelection(inicio, largo);
        w->proFormDatos_Abrir(false);
        w->BotonOpciones_Click();
        ::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 3)->click();
        QCOMPARE(m_vecesCIE10, 1);
        QCOMPARE(m_botonInsertar, QString("Insertar diagnóstico en: Motivo de consulta"));
        QCOMPARE(caja->text(), resultado);
        QVERIFY(w->estado().ZUVDOCvFormDatosCambios);
        QVERIFY(w->estado().ZUVDOCvMenuVisible.isEmpty());
        // The diagnosis is held in a static place of the lookup and must be empty after use, or it
        // could be inserted again later.
        QVERIFY(ZUVwRefCIE10::diagnosticoInsertado().isEmpty());
    }

    // A diagnosis longer than what the short text still holds is never cut.
    void cie10NoCabe()
    {
        auto w = nueva();
        QLineEdit *caja = motivo(*w);
        // Ten characters are taken and ten are free, but the J450 diagnosis needs 38. The text
        // must stay whole and one message must give the limit.
        caja->setText("1234567890");
        enfocar(caja);
        m_busqueda = "J450";
        w->BotonOpcionesMenuBTN_Click(3);
        QCOMPARE(caja->text(), QString("1234567890"));
        QCOMPARE(plataforma().mensajes.size(), 1);
        QCOMPARE(plataforma().textos().first(),
                 QString("El diagnóstico no cabe en el campo 'Motivo de consulta': admite hasta "
                         "20 caracteres. No se insertó."));
        // What does fit goes in.
        caja->setText("123");
        // Now 3 + 10 = 13 characters, within the 20.
        m_busqueda = "J45";
        w->BotonOpcionesMenuBTN_Click(3);
        QCOMPARE(caja->text(), QString("123Asma (J45)"));
    }

    void cie10EnTextoLargoYHoja()
    {
        auto w = nueva();
        auto *notas = w->pagina(1)->control<QPlainTextEdit>(Arreglo::MEM, 2);
        QVERIFY(notas);
        notas->setPlainText("Dx: ");
        enfocar(notas);
        // Setting the text leaves the cursor at the start, so it is moved to have the diagnosis
        // follow "Dx: ".
        notas->moveCursor(QTextCursor::End);
        w->BotonOpcionesMenuBTN_Click(3);
        QCOMPARE(m_botonInsertar, QString("Insertar diagnóstico en: Notas"));
        QCOMPARE(notas->toPlainText(), QString("Dx: Asma (J45)"));

        // The last argument shows the new prescription at once, so its sheet becomes the page for
        // the second half.
        w->proModulo_Prescripcion_Agregar("Receta", "Inhalador ", false, 0, true);
        HojaPrescripcion *hoja = ::control<documents::HojaPrescripcion>(
            *w, "Formulario", w->estado().ZUVDOCvFormularioIndice);
        enfocar(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc"));
        controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->moveCursor(QTextCursor::End);
        w->BotonOpcionesMenuBTN_Click(3);
        QCOMPARE(m_botonInsertar, QString("Insertar diagnóstico en: Receta"));
        QCOMPARE(controlHoja<QPlainTextEdit>(*hoja, "Formulario_TextoPresc")->toPlainText(),
                 QString("Inhalador Asma (J45)"));
        // The insertion must reach the grid as well as the sheet, as typing does.
        QCOMPARE(recetas(*w)->celda(1, 2), QString("Inhalador Asma (J45)"));
    }

    // The focus last in a yes/no field, or in a field of a page no longer
    // shown: the lookup only consults.
    void cie10SoloConsulta()
    {
        auto w = nueva();
        llenar(*w, 1, 0, 1);
        auto *fumador = w->pagina(1)->control(Arreglo::OSN, 3);
        QVERIFY(fumador);
        // A text field is focused first, so that the next check shows the yes/no field clearing
        // the noted target, not one that was never set.
        enfocar(motivo(*w));
        QVERIFY(!w->estado().ZUVDOCvFocoControl.vacio());
        enfocar(fumador);
        QVERIFY(w->estado().ZUVDOCvFocoControl.vacio());
        w->BotonOpcionesMenuBTN_Click(3);
        QCOMPARE(m_vecesCIE10, 1);
        QVERIFY(m_botonInsertar.isEmpty());
        QVERIFY(motivo(*w)->text().isEmpty());

        // The text field is noted again and then its page is replaced by an image. The lookup must
        // notice that the field is no longer shown and offer no insert button.
        enfocar(motivo(*w));
        w->seleccionImagen(1);
        w->BotonOpcionesMenuBTN_Click(3);
        QCOMPARE(m_vecesCIE10, 2);
        QVERIFY(m_botonInsertar.isEmpty());
        QVERIFY(motivo(*w)->text().isEmpty());
    }

    // Through the program: an entry opened as the main window opens it, typing
    // in the short text, then the options pop-up's lookup.
    void cie10PorElPrograma()
    {
        // The service is not asked for its window, so the windows open beforehand are noted and
        // the new editor is found as the one not among them.
        const QList<QWidget *> antes = QApplication::topLevelWidgets();
        core::editorDocumentos().proFormUI_Inicializar(parametros());
        APLwDocumentos *w = nullptr;
        for (QWidget *v : QApplication::topLevelWidgets())
            if (!antes.contains(v) && qobject_cast<APLwDocumentos *>(v))
                w = static_cast<APLwDocumentos *>(v);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QLineEdit *caja = motivo(*w);
        // Uses real focus, keys and mouse clicks, where the other lookup tests send a focus event
        // by hand.
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        // Ten characters typed plus the ten of "Asma (J45)" make exactly 20, so this also covers a
        // diagnosis that just fits.
        QTest::keyClicks(caja, "crisis de ");
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonOpciones"), Qt::LeftButton);
        QVERIFY(::control<QFrame>(*w, "BotonOpcionesMenu")->isVisible());
        QTest::mouseClick(::control<ui::BotonPlano>(*w, "BotonOpcionesMenuBTN", 3), Qt::LeftButton);
        // Shows that the lookup went through the platform's dialog route and not some other way.
        QVERIFY(plataforma().dialogos.contains("ZUVwRefCIE10"));
        QCOMPARE(caja->text(), QString("crisis de Asma (J45)"));
        QVERIFY(::control<QFrame>(*w, "BotonOpcionesMenu")->isHidden());
        // The window is reached through a plain pointer and not owned here, so the test closes it
        // itself after clearing the change mark.
        w->proFormDatos_Abrir(false);
        w->close();
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstBarraEditor)
#include "tst_barraeditor.moc"
