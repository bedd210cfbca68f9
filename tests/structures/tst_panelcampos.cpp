/*
 * Drives a document designer window through its field list with Qt Test, checking that the list,
 * the page and the stored rows stay in step. Each test builds its own window, fills it with new
 * rows or a stored document, clicks list rows, buttons or page labels, then reads back the rows,
 * the page's selection, the button states and the messages shown. Selecting, moving, hiding and
 * deleting come first; later tests read the page's values back into the rows and switch between
 * the side panels. Rows are counted from 1, and row 0 means that none is selected.
 */
#include "data/Sesion.h"
#include "fixtures/Controles.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaPrueba.h"
#include "structures/PanelCampoCFG.h"
#include "structures/PanelCampos.h"
#include "structures/PanelPlantillas.h"
#include "structures/PanelesPrueba.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace structures;
using panelesprueba::fila;
using panelesprueba::nueva;

// The clinic fixture is shared by the whole run, while windows are local to each test, so
// selection and change marks cannot carry over from one window to the next. Answers to message
// boxes are queued on the fixture's platform before the action that asks, and the messages are
// read from it afterwards.
class TstPanelCampos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Field number and row match here: field 3 starts on row 3, which lets tests tell the two
    // apart once a row moves. Row 2 is the one hidden field. Tests that need a page selection must
    // click another row.
    static QVector<CampoRegistro> cinco()
    {
        return {fila(1, "cpoA", "TXTCT"), fila(2, "cpoB", "TXTCT", false), fila(3, "cpoC", "NUMER"),
                fila(4, "cpoD", "OSINO"), fila(5, "cpoE", "TXTAM")};
    }

    // Looked up by object name on each call, so the tests need no pointer of their own to the
    // panel.
    static PanelCampos *panel(APLwDocumentosAdmin &w)
    {
        return control<PanelCampos>(w, "PanelCamposFRM");
    }

    // Button 1 moves the row up, 2 moves it down and 3 deletes it.
    static ui::BotonPlano *btn(APLwDocumentosAdmin &w, int i)
    {
        return control<ui::BotonPlano>(w, QString("PanelCamposBTN(%1)").arg(i));
    }

    // The look the list shows for a row's title.
    static QString aspecto(APLwDocumentosAdmin &w, int fila)
    {
        // Rows and ColCampos columns count from 1 but model indexes from 0, hence the two
        // subtractions. Title and colour come from the view's model, the icon from the window's
        // row model through its own role. Joined with bars, one comparison covers all three, as in
        // "Título cpoB|icoEstadoOFF|12632256".
        const QAbstractItemModel *m = panel(w)->PanelCamposLST()->model();
        const QModelIndex i = m->index(fila - 1, ColCampos::Titulo - 1);
        return QString("%1|%2|%3")
            .arg(m->data(i).toString())
            .arg(w.PanelCamposLST()
                     .data(w.PanelCamposLST().index(fila - 1, ColCampos::Titulo - 1),
                           ModeloCampos::RolIcono)
                     .toString())
            .arg(ui::vbColor(m->data(i, Qt::ForegroundRole).value<QColor>()));
    }

    // Clicks the row as a user does.
    static void clicFila(APLwDocumentosAdmin &w, int fila)
    {
        // visualRect() answers in viewport coordinates, so the event has to go to the viewport;
        // sent to the table itself, the point would be off by the headers and frame.
        QTableView *v = panel(w)->PanelCamposLST();
        const QRect r = v->visualRect(v->model()->index(fila - 1, ColCampos::Titulo - 1));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    // Runs once, before the first test. If the check fails, Qt Test runs none of the tests, so
    // they can use m_clinica without testing it.
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    // Runs before every test and every data row; when it fails, that test body is skipped.
    void init() { QVERIFY(panelesprueba::empezar(*m_clinica)); }

    // With five rows, the first cannot go up, the last cannot go down and the middle one can do
    // both. Row 2 is left out because it is hidden and would give no page selection, which the
    // test body requires.
    void elegirFilaHabilitaBotones_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<bool>("subir");
        QTest::addColumn<bool>("bajar");
        QTest::newRow("primera") << 1 << false << true;
        QTest::newRow("media") << 3 << true << true;
        QTest::newRow("última") << 5 << true << false;
    }

    void elegirFilaHabilitaBotones()
    {
        QFETCH(int, fila);
        QFETCH(bool, subir);
        QFETCH(bool, bajar);
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        clicFila(w, fila);
        QCOMPARE(btn(w, 1)->isEnabled(), subir);
        QCOMPARE(btn(w, 2)->isEnabled(), bajar);
        QVERIFY(btn(w, 3)->isEnabled());
        // The field is selected on the page, its row kept.
        const SeleccionDiseno &sel = w.DocumentoPAG()->seleccion();
        QVERIFY(sel.ZUVADMvSeleccion);
        QCOMPARE(sel.ZUVADMvSeleccionIndice, fila);
        QCOMPARE(sel.ZUVADMvSeleccionFila, fila);
    }

    // Choosing a row leaves the focus in the list; leaving it disables the buttons.
    void dejarLaListaDeshabilitaBotones()
    {
        // Focus needs an active window, so this test shows and activates its window and opens the
        // fields panel from the menu first. Focus changes may arrive through the event loop, which
        // is why those checks poll with QTRY_VERIFY. Row 3 moved down becomes row 4 of 5, so the
        // up button must still be enabled; moving focus to an edit box outside the list then
        // disables all three.
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        control<ui::BotonPlano>(w, "BotonPaneles")->click();
        control<ui::BotonPlano>(w, "BotonPanelesMenuBTN(1)")->click();
        QTableView *v = panel(w)->PanelCamposLST();
        v->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(v->hasFocus());
        clicFila(w, 3);
        QVERIFY(w.DocumentoPAG()->seleccion().ZUVADMvSeleccion);
        QTRY_VERIFY(v->hasFocus());
        QVERIFY(btn(w, 1)->isEnabled());
        btn(w, 2)->click();
        QCOMPARE(panel(w)->filaSeleccionada(), 4);
        QVERIFY(btn(w, 1)->isEnabled());
        control<QLineEdit>(w, "ItemText(1)")->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(!btn(w, 1)->isEnabled());
        QVERIFY(!btn(w, 2)->isEnabled());
        QVERIFY(!btn(w, 3)->isEnabled());
    }

    // A lone row is both first and last, so neither direction is open.
    void soloUnaFila()
    {
        APLwDocumentosAdmin w;
        nueva(w, {fila(1, "cpoA", "TXTCT")});
        clicFila(w, 1);
        QVERIFY(!btn(w, 1)->isEnabled());
        QVERIFY(!btn(w, 2)->isEnabled());
    }

    // Row 1 is chosen first so that there is a page selection to lose. Hidden row 2 cannot be
    // selected on the page, so its click clears that selection and records the row as the inactive
    // one, 2, while the list still highlights it.
    void filaOcultaQuitaLaSeleccion()
    {
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        clicFila(w, 1);
        QVERIFY(w.DocumentoPAG()->seleccion().ZUVADMvSeleccion);
        clicFila(w, 2);
        const SeleccionDiseno &sel = w.DocumentoPAG()->seleccion();
        QVERIFY(!sel.ZUVADMvSeleccion);
        QVERIFY(sel.ZUVADMvListaInactivo);
        QCOMPARE(sel.ZUVADMvListaInactivoFila, 2);
        QCOMPARE(panel(w)->filaSeleccionada(), 2);
    }

    // The reverse direction: a click on the page's label for field 4 highlights row 4, and
    // clearing the page selection brings the list back to 0.
    void clicEnLaPaginaSigueLaLista()
    {
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        QTest::mouseClick(control<QLabel>(w, "DocumentoOBJ_TTL(4)"), Qt::LeftButton);
        QCOMPARE(panel(w)->filaSeleccionada(), 4);
        w.DocumentoPAG()->proDocumentoSEL_Quitar(false);
        QCOMPARE(panel(w)->filaSeleccionada(), 0);
    }

    void bajarMueveLaFilaEntera()
    {
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        QVERIFY(!w.ZUVADMvFormDatosCambios());
        // Taken as a copy before the move, so the comparison below covers the whole record and not
        // just its name. Moving hidden row 2 down must carry icon and grey colour along with the
        // data, while the visible neighbour takes row 2 with its own look. The inactive row number
        // must follow too, from 2 to 3.
        const CampoRegistro oculto = w.PanelCamposLST().fila(2);
        const QString aspectoOculto = aspecto(w, 2);
        const QString aspectoVecino = aspecto(w, 3);
        QCOMPARE(aspectoOculto, QString("Título cpoB|icoEstadoOFF|12632256"));
        clicFila(w, 2);
        btn(w, 2)->click();
        QCOMPARE(w.PanelCamposLST().fila(3), oculto);
        QCOMPARE(aspecto(w, 3), aspectoOculto);
        QCOMPARE(aspecto(w, 2), aspectoVecino);
        QCOMPARE(aspectoVecino, QString("Título cpoC|icoEstadoON|3813420"));
        QCOMPARE(panel(w)->filaSeleccionada(), 3);
        QVERIFY(btn(w, 1)->isEnabled());
        QVERIFY(btn(w, 2)->isEnabled());
        QVERIFY(w.ZUVADMvFormDatosCambios());
        QCOMPARE(w.DocumentoPAG()->seleccion().ZUVADMvListaInactivoFila, 3);
    }

    // Row 2 moved up lands on row 1, the edge where the up button has to switch off after the
    // move, not only after a click.
    void subirAlPrincipio()
    {
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        clicFila(w, 2);
        btn(w, 1)->click();
        QCOMPARE(w.PanelCamposLST().fila(1).Campo, QString("cpoB"));
        QCOMPARE(w.PanelCamposLST().fila(2).Campo, QString("cpoA"));
        QCOMPARE(panel(w)->filaSeleccionada(), 1);
        QVERIFY(!btn(w, 1)->isEnabled());
        QVERIFY(btn(w, 2)->isEnabled());
    }

    // The page's selection follows the moved field to its new row, so later
    // edits reach the right row.
    void moverSigueLaSeleccionDeLaPagina()
    {
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        clicFila(w, 3);
        btn(w, 1)->click();
        const SeleccionDiseno &sel = w.DocumentoPAG()->seleccion();
        // The index names the field and stays 3; the row says where it now sits and becomes 2.
        // After the move the order is cpoA, cpoC, cpoB, so a width written to the old row 3 would
        // change cpoB. Setting 7 and reading it from row 2 as cpoC shows that the edit used the
        // new row.
        QCOMPARE(sel.ZUVADMvSeleccionIndice, 3);
        QCOMPARE(sel.ZUVADMvSeleccionFila, 2);
        w.DocumentoPAG()->proDocumentoSEL_Mover("MoverW", 7);
        QCOMPARE(w.PanelCamposLST().fila(2).TAncho, 7.0f);
        QCOMPARE(w.PanelCamposLST().fila(2).Campo, QString("cpoC"));
    }

    void moverEnGuardadaPreguntaAlCerrar()
    {
        QVERIFY(panelesprueba::guardada(*m_clinica, "DocumentoG", {"TXTCT", "TXTCT", "TXTCT"}));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoG");
        // 2 is the process value the window reports for a stored document. In that state the
        // delete button stays off, yet rows can still be reordered.
        QCOMPARE(w.ZUVLCvFormDatosProceso(), 2);
        clicFila(w, 1);
        QVERIFY(!btn(w, 3)->isEnabled());
        btn(w, 2)->click();
        QCOMPARE(w.PanelCamposLST().fila(2).Campo, QString("cpo1"));
        // The answer must be queued before closing, since the question is asked inside
        // proFormDatos_Cerrar(). Cancelling makes it return false, and the exact list comparison
        // also proves that the question came up just once.
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Cancelar);
        QVERIFY(!w.proFormDatos_Cerrar());
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?"});
    }

    void guardadaNoEliminaCampos()
    {
        QVERIFY(panelesprueba::guardada(*m_clinica, "DocumentoG", {"TXTCT", "TXTCT", "TXTCT"}));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoG");
        for (int f = 1; f <= 3; ++f) {
            clicFila(w, f);
            QVERIFY(!btn(w, 3)->isEnabled());
        }
        // Calls the deletion directly, past the disabled button, to check that the method itself
        // refuses. The arguments are field number, type and row. Label, edit box and row count
        // must survive, and the refusal must not mark the document as changed.
        w.proPanelCampos_Eliminar(2, "TXTCT", 2);
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"Los campos de un documento guardado no se pueden eliminar; "
                             "puede ocultarlos (NO DISPONIBLE)"});
        QCOMPARE(w.PanelCamposLST().filas(), 3);
        QVERIFY(control<QLabel>(w, "DocumentoOBJ_TTL(2)"));
        QVERIFY(control<QLineEdit>(w, "DocumentoOBJ_TXT(2)"));
        QVERIFY(!w.ZUVADMvFormDatosCambios());
    }

    void eliminarNumeroConPasos()
    {
        APLwDocumentosAdmin w;
        nueva(w, {fila(1, "cpoA", "TXTCT"), fila(2, "cpoN", "NUMIN"), fila(3, "cpoT", "TTULO")});
        // A NUMIN field has five controls on the page, and deleting it must remove them all. They
        // are checked before as well as after, so a misspelt name cannot pass as a deleted
        // control.
        const QStringList controles = {"DocumentoOBJ_TTL(2)", "DocumentoOBJ_MCO(2)",
                                       "DocumentoOBJ_NUM(2)", "DocumentoOBJ_NUMdw(2)",
                                       "DocumentoOBJ_NUMup(2)"};
        for (const QString &c : controles)
            QVERIFY2(control(w, c), qPrintable(c));
        clicFila(w, 2);
        btn(w, 3)->click();
        // value(0) gives an empty record when no message was shown, so the comparison fails
        // instead of reading out of range. No answer is queued here, and the deletion goes ahead
        // on the platform's own reply.
        const PlataformaPrueba::MensajeVisto m = m_clinica->plataforma()->mensajes.value(0);
        QCOMPARE(m.mensaje.texto, QString("¿Está seguro de eliminar el campo seleccionado?"));
        QCOMPARE(m.mensaje.icono, ui::IconoMensaje::Ninguno);
        QCOMPARE(m.mensaje.botones, ui::BotonesMensaje::SiNo);
        for (const QString &c : controles)
            QVERIFY2(!control(w, c), qPrintable(c));
        // Rows close up but field numbers do not: cpoT moves from row 3 to row 2 while its label
        // is still DocumentoOBJ_TTL(3). That is why the next deletion passes field 3 with row 2.
        QCOMPARE(w.PanelCamposLST().filas(), 2);
        QCOMPARE(w.PanelCamposLST().fila(2).Campo, QString("cpoT"));
        QVERIFY(control(w, "DocumentoOBJ_TTL(1)"));
        QVERIFY(control(w, "DocumentoOBJ_TTL(3)"));
        QCOMPARE(panel(w)->filaSeleccionada(), 0);
        QVERIFY(!btn(w, 3)->isEnabled());
        QVERIFY(!w.DocumentoPAG()->seleccion().ZUVADMvSeleccion);
        QVERIFY(w.ZUVADMvFormDatosCambios());

        // The title that is left is its only control.
        w.proPanelCampos_Eliminar(3, "TTULO", 2);
        QVERIFY(!control(w, "DocumentoOBJ_TTL(3)"));
        QCOMPARE(w.PanelCamposLST().filas(), 1);
    }

    void respuestaNoDejaTodo()
    {
        APLwDocumentosAdmin w;
        nueva(w, {fila(1, "cpoA", "TXTCT"), fila(2, "cpoN", "NUMIN")});
        clicFila(w, 2);
        // Queued before the click because the question is asked during it. A refusal must leave
        // the row, the controls and the change mark as they were.
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::No);
        btn(w, 3)->click();
        QCOMPARE(w.PanelCamposLST().filas(), 2);
        QVERIFY(control(w, "DocumentoOBJ_NUMup(2)"));
        QVERIFY(control(w, "DocumentoOBJ_TTL(2)"));
        QVERIFY(!w.ZUVADMvFormDatosCambios());
    }

    void fechaDeLaPaginaNoSeDescarga()
    {
        APLwDocumentosAdmin w;
        nueva(w, {fila(1, "cpoA", "TXTCT")});
        const QList<int> antes = w.DocumentoPAG()->indices();
        // Field 0 with row 0 is the page's own date, which has no row in the list. The request
        // must change neither the page's indices nor the one listed row.
        w.proPanelCampos_Eliminar(0, "ETFCH", 0);
        QCOMPARE(w.DocumentoPAG()->indices(), antes);
        QVERIFY(control(w, "DocumentoOBJ_TTL(0)"));
        QCOMPARE(w.PanelCamposLST().filas(), 1);
    }

    void dobleClicAbreLaConfiguracion()
    {
        APLwDocumentosAdmin w;
        nueva(w, cinco());
        QTableView *v = panel(w)->PanelCamposLST();
        clicFila(w, 3);
        const QRect r = v->visualRect(v->model()->index(2, ColCampos::Titulo - 1));
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        // The window is never shown here, so isVisible() would be false for both panels;
        // isHidden() still tells which one was explicitly hidden. Model row 2 is list row 3, the
        // one clicked before.
        QVERIFY(!control(w, "PanelCampoCFG_FRM")->isHidden());
        QVERIFY(panel(w)->isHidden());
    }

    void leerPagina()
    {
        APLwDocumentosAdmin w;
        // Takes the record by value, so the changed copy has to be put back with fijarFila().
        auto conConfig = [](CampoRegistro r, const QString &config) {
            r.DatosCONFIG = config;
            return r;
        };
        nueva(w,
              {fila(1, "cpoTexto", "TXTCT", true, "viejo"), fila(2, "cpoSi", "OSINO", true, "SI"),
               fila(3, "cpoNo", "OSINO", true, ""), fila(4, "cpoFecha", "FECHA", true, "x"),
               fila(5, "cpoCalc", "CPOCA", true, "12"), fila(6, "cpoNum", "NUMER", true, "3"),
               fila(7, "cpoMemo", "TXTAM", true), fila(8, "cpoLista", "LSTDO", true),
               fila(9, "cpoOculto", "TXTCT", false, "guardado"), fila(10, "cpoCaso", "TXTCT", true),
               fila(11, "cpocaso", "TXTCT", true), fila(12, "cpoTitulo", "TTULO", true, "nada")});
        // The options must be in the row before the lists are loaded on the next line, as the
        // loading works from the row's configuration.
        w.PanelCamposLST().fijarFila(8, conConfig(w.PanelCamposLST().fila(8), "A;B;C"));
        w.DocumentoPAG()->proModulo_Documento_LoadLST(0);
        control<QLineEdit>(w, "DocumentoOBJ_TXT(1)")->setText("dolor de cabeza");
        control<QLineEdit>(w, "DocumentoOBJ_FCH(4)")->setText("05/03/2024");
        control<QLineEdit>(w, "DocumentoOBJ_NUM(6)")->setText("42");
        control<QPlainTextEdit>(w, "DocumentoOBJ_MEM(7)")->setPlainText("uno\ndos");
        control<QLineEdit>(w, "DocumentoOBJ_LST(8)")->setText("B");
        control<QLineEdit>(w, "DocumentoOBJ_TXT(10)")->setText("mayúscula");
        control<QLineEdit>(w, "DocumentoOBJ_TXT(11)")->setText("minúscula");
        w.proPanelCampos_LeerPagina();
        // One expected value per row. Edited texts, the number and the list choice replace the old
        // defaults, and the memo keeps its line break. The date ends empty although 05/03/2024 was
        // typed, the calculated field goes from 12 to 0, and the title loses "nada". Hidden row 9
        // keeps "guardado". Rows 10 and 11 differ only in the case of their names and must each
        // get their own text.
        const QStringList esperado = {
            "dolor de cabeza", "SI", "",         "",          "0",         "42",
            "uno\ndos",        "B",  "guardado", "mayúscula", "minúscula", ""};
        QStringList visto;
        for (int f = 1; f <= w.PanelCamposLST().filas(); ++f)
            visto << w.PanelCamposLST().fila(f).DatosPREDET;
        QCOMPARE(visto, esperado);
    }

    // The window hosts the three side panels, one shown at a time: a template
    // shown on the page reaches the grid through the fields panel, the list's
    // double-click opens the configuration, and the template stays chosen.
    void losTresPanelesEnLaVentana()
    {
        QVERIFY(panelesprueba::guardada(*m_clinica, "DocumentoG", {"TXTCT", "TXTCT"}));
        // Declared before the window, so the folder is deleted after the window is destroyed. The
        // session path gets a trailing slash. The template file holds the document's name, then a
        // field name in brackets followed by its value; the list shows the file name without its
        // extension.
        QTemporaryDir carpeta;
        data::sesion().ZUVGLvCarpetaPlantillas = carpeta.path() + "/";
        QVERIFY(
            escribirArchivo(carpeta.filePath("Control.mvvpdc"), "DocumentoG\r\n[cpo2]\r\nTos\r\n"));
        APLwDocumentosAdmin w;
        w.proFormDatos_Mostrar("Documento", "DocumentoG");
        w.show();
        auto *campos = control<PanelCampos>(w, "PanelCamposFRM");
        auto *plantillas = control<PanelPlantillas>(w, "PanelPlantillasFRM");
        auto *configuracion = control<PanelCampoCFG>(w, "PanelCampoCFG_FRM");
        QVERIFY(campos && plantillas && configuracion);
        // Opens the menu, then picks an entry: 1 for the fields, 2 for the templates. The window
        // was shown above, so isVisible() can be used in the checks that follow.
        auto elegirPanel = [&w](int i) {
            control<ui::BotonPlano>(w, "BotonPaneles")->click();
            control<ui::BotonPlano>(w, QString("BotonPanelesMenuBTN(%1)").arg(i))->click();
        };

        elegirPanel(2);
        QVERIFY(plantillas->isVisible());
        auto *lista = control<ui::Rejilla>(w, "PanelPlantillasLST");
        QCOMPARE(lista->celda(1, 1), QString("Control"));
        lista->setFilaSeleccionada(1);
        control<ui::BotonPlano>(w, "PanelPlantillasBTNshow")->click();
        QCOMPARE(control<QLineEdit>(w, "DocumentoOBJ_TXT(2)")->text(), QString("Tos"));
        QCOMPARE(w.ZUVADMvPlantillaModo(), 2);
        // Showing the template fills the page; this call carries "Tos" from the edit box into row
        // 2.
        w.proPanelCampos_LeerPagina();
        QCOMPARE(w.PanelCamposLST().fila(2).DatosPREDET, QString("Tos"));

        elegirPanel(1);
        QVERIFY(campos->isVisible());
        QVERIFY(!plantillas->isVisible());
        clicFila(w, 2);
        QTableView *v = campos->PanelCamposLST();
        // Model row 1 is list row 2, so the configuration must open on cpo2.
        const QRect r = v->visualRect(v->model()->index(1, ColCampos::Titulo - 1));
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(configuracion->isVisible());
        QVERIFY(!campos->isVisible());
        QCOMPARE(control<QLineEdit>(w, "PanelCampoCFG_ItemTXT(1)")->text(), QString("cpo2"));

        elegirPanel(2);
        QVERIFY(plantillas->isVisible());
        QVERIFY(!configuracion->isVisible());
        // Mode 2 was set when the template was shown and has to outlast the trip through the other
        // two panels; the save button still names the template, in capitals.
        QCOMPARE(w.ZUVADMvPlantillaModo(), 2);
        QCOMPARE(control<ui::BotonPlano>(w, "PanelPlantillasBTNsave")->text(),
                 QString("Guardar CONTROL"));
        // Clears the change mark before the window goes out of scope, so it ends with no changes
        // pending.
        w.proFormDatos_MarcarCambios(false);
    }

    // The first row of the name wins; a later row of the same name keeps its own.
    void leerPaginaPrimeraFila()
    {
        APLwDocumentosAdmin w;
        nueva(w, {fila(1, "cpoA", "TXTCT", true, "uno"), fila(2, "cpoA", "TXTCT", false, "dos")});
        // Only field 1's box is edited. Row 2 shares the name cpoA, so a write that reached every
        // match would turn "dos" into "nuevo".
        control<QLineEdit>(w, "DocumentoOBJ_TXT(1)")->setText("nuevo");
        w.proPanelCampos_LeerPagina();
        QCOMPARE(w.PanelCamposLST().fila(1).DatosPREDET, QString("nuevo"));
        QCOMPARE(w.PanelCamposLST().fila(2).DatosPREDET, QString("dos"));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TstPanelCampos)
#include "tst_panelcampos.moc"
