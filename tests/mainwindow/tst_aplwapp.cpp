/*
 * Builds the main window against a test clinic and checks it from outside, finding its controls by
 * object name. What the window shows comes from the shared session: a test changes rights, modes
 * or templates there and then calls proIniciar_Interfaz, which turns them into enabled, hidden and
 * labelled controls. Clicks and keys then lead to drop-downs, window codes or closing, whose
 * questions and program ends are recorded by the test platform. Session, patient module and
 * platform outlive each window, so init signs Ana in afresh and clears what the last test left.
 */
#include "core/Restricciones.h"
#include "core/Servicios.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/Conexiones.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/CuentaAlEntrar.h"
#include "fixtures/Dibujos.h"
#include "fixtures/DocumentosFalsos.h"
#include "fixtures/OtraEstacion.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraDocumentos.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/BusquedaPacientes.h"
#include "mainwindow/Cierre.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/ListaDocumentos.h"
#include "mainwindow/MenuPrincipal.h"
#include "mainwindow/SolicitudesUdp.h"
#include "ui/BarraTitulo.h"
#include "ui/BotonPlano.h"
#include "ui/Iconos.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <QtWidgets>

namespace
{

// Parts the fields of the session's template menu. Three fields make one item: the title on the
// button, the document name and a base template, which may be empty.
const QChar kSep(0x00B6);

// Sets ten rights at once. The create right remembered for backup copies,
// ZUVGLvPermisoDocumentosClinicosCrearRespaldo, is not among them, so a test that needs it sets it
// by itself.
void todosLosPermisos(data::Sesion &s, bool valor)
{
    s.ZUVGLvPermisoPacientesAcceso = valor;
    s.ZUVGLvPermisoPacientesCrear = valor;
    s.ZUVGLvPermisoDocumentosClinicosAcceso = valor;
    s.ZUVGLvPermisoDocumentosClinicosCrear = valor;
    s.ZUVGLvPermisoDocumentosClinicosImprimir = valor;
    s.ZUVGLvPermisoUsuariosAcceso = valor;
    s.ZUVGLvPermisoEntidadesAcceso = valor;
    s.ZUVGLvPermisoConfiguracionAcceso = valor;
    s.ZUVGLvPermisoInformesAcceso = valor;
    s.ZUVGLvPermisoRespaldoAcceso = valor;
}

} // namespace

class TstAPLwAPP : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;

    // A signed-in account "Ana" holding every right, as the loader leaves it.
    void iniciarSesion()
    {
        // The order matters. The reset drops whatever the last test changed, and the name and
        // connection have to be in place before leerCuentaAlEntrar looks the account up. Date,
        // main-computer flag, rights and templates come last, so these fixed values win over
        // anything the account's row brought in.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        QVERIFY(leerCuentaAlEntrar(s));
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvEquipoPrincipal = true;
        todosLosPermisos(s, true);
        s.ZUVGLvPlantillasMenu = QStringList{"Historia clínica", "HC", "Base"}.join(kSep);
    }

    // The stored preference of account `nombre`, as text ("" when unreadable).
    QString preferenciaGuardada(const QString &nombre = "Ana")
    {
        // Asks the database and not the session, because the closing tests need to know what was
        // really written. An account that does not exist also gives the empty text, the same as a
        // failed query.
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT KXpreferenciaPrescripcionesImpCentro FROM Usuarios "
                                "WHERE Nombre = ?",
                                {nombre});
        return r.ok && !r.vacio() ? r.valor(0, "KXpreferenciaPrescripcionesImpCentro").toString()
                                  : QString();
    }

    static bool visibleEn(mainwindow::APLwAPP &w, const char *nombre)
    {
        // isVisibleTo answers for a window that was never put on screen, where isVisible would be
        // false for every child. A control that is not found counts as not visible.
        QWidget *c = control(w, nombre);
        return c && c->isVisibleTo(&w);
    }

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

private Q_SLOTS:
    void initTestCase()
    {
        // One clinic and its account Ana last for the whole run. The account has to exist before
        // the first init, which reads it to sign in.
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
    }
    void cleanupTestCase() { delete m_clinica; }
    void init()
    {
        iniciarSesion();
        // The change flag lives in the patient module, not in the window or the session. Left up
        // by an earlier test, it would make the next window ask about unsaved changes when it
        // closes.
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        plataforma().mensajes.clear();
        plataforma().respuestas.clear();
        plataforma().terminaciones.clear();
    }

    // --- Interface preparation ----------------------------------------------------

    void sinPermisoDeAcceso()
    {
        // The rights must go before proIniciar_Interfaz runs, since that call turns them into the
        // state of the controls. It still returns true: a user without any rights gets a window,
        // with the patient module in view and a status text in place of its form.
        todosLosPermisos(data::sesion(), false);
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        QCOMPARE(control<QLabel>(w, "ModuloPAC_LBLEstado")->text(),
                 QString("SIN PERMISO DE ACCESO A LA INFORMACIÓN"));
        QCOMPARE(control<QLabel>(w, "ModuloDOC_LBLEstado")->text(),
                 QString("SIN PERMISO DE ACCESO A LOS DOCUMENTOS"));
        QVERIFY(!control(w, "BarraMenuBuscarBTN")->isEnabled());
        QVERIFY(!control(w, "BarraMenuVer(1)")->isEnabled());
        QVERIFY(!control(w, "BarraMenuVer(2)")->isEnabled());
        QCOMPARE(control<QPushButton>(w, "BarraMenuVer(1)")->text(), QString("Paciente"));
        QVERIFY(visibleEn(w, "ModuloPAC"));
        QVERIFY(visibleEn(w, "ModuloPACBarraL"));
        QVERIFY(visibleEn(w, "ModuloPAC_LBLEstado"));
        QVERIFY(!visibleEn(w, "ModuloPAC_FRM"));
        QVERIFY(!visibleEn(w, "ModuloPAC_BRR"));
        // isHidden reads the frame's own flag. visibleEn would also answer false just because the
        // surrounding documents module is not on show, and so would prove nothing about the frame.
        QVERIFY(control(w, "ModuloDOC_FRM")->isHidden());
        QVERIFY(control(w, "ModuloDOC_BRR")->isHidden());
        // The user may still read help and leave.
        QVERIFY(control(w, "FormMenuBTN_Ayuda")->isEnabled());
        QVERIFY(control(w, "FormMenuBTN_Salir")->isEnabled());
        QVERIFY(!control(w, "FormMenuBTN_Usuarios")->isEnabled());
        QVERIFY(!control(w, "FormMenuBTN_Profesionales")->isEnabled());
    }

    void soloDocumentos()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoPacientesAcceso = false;
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        // Module 1 is the patients and 2 the documents. Patients normally come first, but without
        // that right the window starts on the documents, and the bar's label and the enabled entry
        // in the view list follow.
        QCOMPARE(s.ZUVGLvModuloVisible, 2);
        QVERIFY(visibleEn(w, "ModuloDOC"));
        QVERIFY(!visibleEn(w, "ModuloPAC"));
        QVERIFY(visibleEn(w, "ModuloDOCBarraL"));
        QCOMPARE(control<QLabel>(w, "ModuloPAC_LBLEstado")->text(),
                 QString("SIN PERMISO DE ACCESO A LA INFORMACIÓN"));
        QVERIFY(!control(w, "BarraMenuVerLista1_Item(1)")->isEnabled());
        QVERIFY(control(w, "BarraMenuVerLista1_Item(2)")->isEnabled());
        QCOMPARE(control<QPushButton>(w, "BarraMenuVer(1)")->text(), QString("Documentos"));
        QVERIFY(control(w, "BarraMenuBuscarBTN")->isEnabled());
    }

    // The page background picture at the bottom left of each module shows no
    // box: across its top and right edges, as painted on screen, the picture
    // meets what lies beside it without a step of colour.
    void fondoSinBordes_data()
    {
        QTest::addColumn<int>("modulo");
        QTest::newRow("pacientes") << 1;
        QTest::newRow("documentos") << 2;
    }
    void fondoSinBordes()
    {
        QFETCH(int, modulo);
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Choosing the module by its list entry changes which pictures can be seen. The events are
        // processed before measuring, because the comparison is made on what is painted.
        w.BarraMenuVerLista1_Item_Click(modulo);
        QCoreApplication::processEvents();
        int vistos = 0;
        for (const char *nombre : {"ModuloPAC_FRMimg", "ModuloDOCimg", "ModuloDOC_FRMimg"}) {
            // The three pictures belong to different modules and frames, so in either row some may
            // be missing from the screen. A picture that is hidden or wholly covered has no
            // painted edge to examine and is passed over.
            QWidget *fondo = control(w, nombre);
            if (!fondo || !fondo->isVisible() || fondo->visibleRegion().isEmpty())
                continue;
            ++vistos;
            QCOMPARE(bordesVisibles(&w, fondo), QStringList());
        }
        // Without this count, a run in which all three pictures were passed over would succeed
        // without having compared anything.
        QVERIFY(vistos > 0);
    }

    void pacientesPrimeroYModulosAlCambiar()
    {
        data::Sesion &s = data::sesion();
        // With this preference set, the second view button names the signed-in user while the
        // documents are on show and returns to all professionals with the patients. The test
        // switches there and back to see that the label, the module and the side list change
        // together.
        s.ZUVGLvPrefDCExclusividad = true;
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        QCOMPARE(s.ZUVGLvModuloVisible, 1);
        QCOMPARE(control<QPushButton>(w, "BarraMenuVer(1)")->text(), QString("Paciente"));
        w.BarraMenuVerLista1_Item_Click(2);
        QCOMPARE(s.ZUVGLvModuloVisible, 2);
        QCOMPARE(control<QPushButton>(w, "BarraMenuVer(2)")->text(), QString("Ana"));
        QVERIFY(visibleEn(w, "ModuloDOC") && !visibleEn(w, "ModuloPAC"));
        QVERIFY(visibleEn(w, "ModuloDOCBarraL") && !visibleEn(w, "ModuloPACBarraL"));
        w.BarraMenuVerLista1_Item_Click(1);
        QCOMPARE(control<QPushButton>(w, "BarraMenuVer(2)")->text(),
                 QString("Todos los profesionales"));
        QVERIFY(visibleEn(w, "ModuloPAC") && !visibleEn(w, "ModuloDOC"));
    }

    void menuDePlantillas_data()
    {
        QTest::addColumn<QStringList>("elementos");
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("alto");
        // An empty menu has height 0, not the bare 90 twips of the frame. With items the height is
        // 540 for each plus 90: one gives 630, three give 3 * 540 + 90 = 1710.
        QTest::newRow("vacia") << QStringList() << 0 << 0.0;
        QTest::newRow("una") << QStringList{"Historia", "HC", ""} << 1 << 630.0;
        QTest::newRow("tres") << QStringList{"Historia", "HC",        "",   "Control", "CT",
                                             "Base",     "Evolución", "EV", ""}
                              << 3 << 1710.0;
    }
    void menuDePlantillas()
    {
        QFETCH(QStringList, elementos);
        QFETCH(int, items);
        QFETCH(double, alto);
        data::sesion().ZUVGLvPlantillasMenu = elementos.join(kSep);
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        // One template menu only: the component took the window's frame.
        QCOMPARE(w.findChildren<QWidget *>("FormMenuDOCS").size(), 1);
        QWidget *menu = control(w, "FormMenuDOCS");
        QCOMPARE(menu->height(), ui::Twips::aPixeles(alto));
        // Item i takes its fields from 3 * i onwards. For i = 1 in the last row these are
        // positions 3 to 5, so the text is "Control" and the Tag is "CT" and "Base" joined by the
        // separator.
        for (int i = 0; i < items; ++i) {
            auto *item = control<QPushButton>(w, QString("FormMenuDOCS_Item(%1)").arg(i));
            QVERIFY(item);
            QCOMPARE(item->text(), elementos.at(3 * i));
            QCOMPARE(item->property("Tag").toString(),
                     elementos.at(3 * i + 1) + kSep + elementos.at(3 * i + 2));
        }
        // The index just past the last item must find nothing. In the empty row that is item 0, so
        // it also shows that no blank button was made.
        QVERIFY(!control(w, QString("FormMenuDOCS_Item(%1)").arg(items)));
    }

    // Opened on screen, a menu whose items fit shows every item whole and no
    // scroll bar: the frame of n items is n x 540 + 90 twips with nothing to scroll.
    void menuDePlantillasSinBarra_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("una") << 1;
        QTest::newRow("tres") << 3;
    }
    void menuDePlantillasSinBarra()
    {
        QFETCH(int, items);
        QStringList triples;
        for (int i = 0; i < items; ++i)
            triples << QString("Historia %1").arg(i) << "HC" << QString();
        data::sesion().ZUVGLvPlantillasMenu = triples.join(kSep);
        data::sesion().ZUVGLvPacienteNoHistoria = "H1";
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.componentes()->barraLateral()->proAgregarClick();
        auto *menu = qobject_cast<mainwindow::MenuPlantillas *>(control(w, "FormMenuDOCS"));
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->height(), ui::Twips::aPixeles(items * 540.0 + 90));
        QScrollArea *area = menu->desplazable();
        // The scroll bar's range and visibility settle during layout, so pending events are
        // handled before they are read.
        QCoreApplication::processEvents();
        QVERIFY(!area->verticalScrollBar()->isVisible());
        // A hidden bar alone would not be enough: the content could still be taller than the view
        // and move with the wheel. A maximum of 0 says there is nothing to scroll.
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        const QRect vista = area->viewport()->rect();
        for (int i = 0; i < items; ++i) {
            QPushButton *b = menu->item(i);
            // The button's rectangle is brought into the viewport's coordinates, since the button
            // sits on the scrolled content and its own position says nothing about what the view
            // cuts off.
            const QRect r(b->mapTo(area->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(vista.contains(r), qPrintable(QString("item %1").arg(i)));
            // Takes the button's centre through global coordinates into the menu and asks which
            // child lies there. Getting the button back shows that nothing covers it and that a
            // click would reach it.
            QCOMPARE(menu->childAt(menu->mapFromGlobal(b->mapToGlobal(b->rect().center()))),
                     static_cast<QWidget *>(b));
        }
        data::sesion().ZUVGLvPacienteNoHistoria.clear();
    }

    void menuDePlantillasSinDerechoDeCrear()
    {
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        QVERIFY(!control(w, "FormMenuDOCS_Item(0)"));
        // On a backup copy the right held before the restrictions still builds it.
        iniciarSesion();
        data::Sesion &s = data::sesion();
        // A backup copy runs with the create right withdrawn and the earlier right kept beside it.
        // The test sets both by hand, together with mode 1, and the items must appear although the
        // current right is false.
        s.ZUVGLvPermisoDocumentosClinicosCrear = false;
        s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo = true;
        s.ZUVGLvSesionModo = 1;
        mainwindow::APLwAPP copia;
        copia.proIniciar_Interfaz();
        QCOMPARE(control<QPushButton>(copia, "FormMenuDOCS_Item(0)")->text(),
                 QString("Historia clínica"));
    }

    void quitarInicioSegunArchivo()
    {
        const QString archivo = data::Carpetas::usuario() + "IS.zuvis";
        // Removes a file that an interrupted run may have left behind, so the first half really
        // starts without one.
        QFile::remove(archivo);
        {
            // The button's state is settled in proIniciar_Interfaz, so the file's arrival is
            // tested with a second window. The first one lives in its own block and is gone before
            // the file is written.
            mainwindow::APLwAPP w;
            w.proIniciar_Interfaz();
            QVERIFY(!control(w, "FormMenuBTN_QuitarInicio")->isEnabled());
        }
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x\r\n");
        // Closed before the next window is built, so the file is complete on disk when the window
        // looks for it.
        f.close();
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        QVERIFY(control(w, "FormMenuBTN_QuitarInicio")->isEnabled());
        QFile::remove(archivo);
    }

    void respaldoSoloEnElEquipoPrincipal_data()
    {
        QTest::addColumn<bool>("principal");
        QTest::addColumn<bool>("derecho");
        QTest::addColumn<bool>("habilitado");
        // The backup button needs both conditions, the main computer and the right. The second and
        // third rows take away one at a time, so each is shown to matter by itself.
        QTest::newRow("principal con derecho") << true << true << true;
        QTest::newRow("otro equipo con derecho") << false << true << false;
        QTest::newRow("principal sin derecho") << true << false << false;
    }
    void respaldoSoloEnElEquipoPrincipal()
    {
        QFETCH(bool, principal);
        QFETCH(bool, derecho);
        QFETCH(bool, habilitado);
        data::sesion().ZUVGLvEquipoPrincipal = principal;
        data::sesion().ZUVGLvPermisoRespaldoAcceso = derecho;
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        QCOMPARE(control(w, "FormMenuBTN_Respaldo")->isEnabled(), habilitado);
    }

    void copiaDeRespaldoDeshabilitaLoQueEscribe()
    {
        // Mode 1 marks the session as a backup copy. Ana still holds all the rights that init gave
        // her, so the mode alone accounts for the buttons disabled here.
        data::sesion().ZUVGLvSesionModo = 1;
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        for (const char *n : {"FormMenuBTN_Contraseña", "FormMenuBTN_Preferencias",
                              "FormMenuBTN_DocumentosAdmin", "FormMenuBTN_PlantillasPrescripciones",
                              "FormMenuBTN_FomularioMedico", "FormMenuBTN_CIE10"})
            QVERIFY2(!control(w, n)->isEnabled(), n);
        // Recovering documents stays available on a copy, which shows that the mode disables
        // chosen entries and not the whole menu.
        QVERIFY(control(w, "FormMenuBTN_DocumentosRecuperar")->isEnabled());
        QCOMPARE(control<QLabel>(w, "FormMenuTituloUsuario")->text(), QString("Ana"));
    }

    void columnasDeLasGrillas()
    {
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        // The shared grid serves the search results and both document lists.
        auto *busqueda = qobject_cast<ui::Rejilla *>(control(w, "BarraMenuBuscar_LST"));
        QVERIFY(busqueda);
        QCOMPARE(busqueda, w.componentes()->busqueda()->lista());
        QCOMPARE(busqueda->columnas(), 2);
        // The grid counts its columns from 1, while Qt's horizontalHeaderItem counts from 0.
        // Below, header item 0 ("Texto") and columnaVisible(1) therefore speak of the same column,
        // and header item 5 is column 6.
        QCOMPARE(busqueda->columna("Nombre"), 1);
        QCOMPARE(busqueda->columna("NoHIstoria"), 2);
        // The history number is kept in a hidden column, so a row carries it without displaying
        // it.
        QVERIFY(busqueda->columnaVisible(1) && !busqueda->columnaVisible(2));
        QCOMPARE(busqueda->imagenes().nombre(), QString("ico32x32"));
        for (const char *nombre : {"ModuloPACBarraL_LST", "ModuloDOCBarraL_LST"}) {
            auto *docs = qobject_cast<ui::Rejilla *>(control(w, nombre));
            QVERIFY2(docs, nombre);
            QCOMPARE(docs->columnas(), 6);
            QCOMPARE(docs->horizontalHeaderItem(0)->text(), QString("Texto"));
            QCOMPARE(docs->horizontalHeaderItem(5)->text(), QString("Usuario"));
            QVERIFY(docs->columnaVisible(1));
            for (int c = 2; c <= 6; ++c)
                QVERIFY(!docs->columnaVisible(c));
            QCOMPARE(docs->imagenes().nombre(), QString("ico48x48"));
        }
    }

    void fondosDeLasPaginas()
    {
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        const QImage fondo = ui::Iconos::imagen("imgFDO_Docs", "imgFondo").toImage();
        // Checked before the comparisons below: had the picture failed to load, two null images
        // would compare equal and the loop would prove nothing.
        QCOMPARE(fondo.size(), QSize(600, 81));
        for (const char *nombre : {"ModuloPAC_FRMimg", "ModuloDOCimg", "ModuloDOC_FRMimg"}) {
            auto *imagen = control<QLabel>(w, nombre);
            QVERIFY2(imagen, nombre);
            QCOMPARE(imagen->pixmap().toImage(), fondo);
            QCOMPARE(imagen->size(), QSize(600, 81));
        }
        // The layout keeps each picture in its frame's lower left corner.
        w.show();
        // The picture is 81 pixels high, so its top lies at the frame's height less 81 and it
        // stays on the lower edge whatever the frame's size.
        QWidget *marco = control(w, "ModuloPAC_FRM");
        QCOMPARE(control(w, "ModuloPAC_FRMimg")->geometry(),
                 QRect(0, marco->height() - 81, 600, 81));
    }

    void componentesEnSuLugar()
    {
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        mainwindow::ComponentesAPP *c = w.componentes();
        QWidget *lateral = control(w, "BarraLateral");
        // One row for each component that takes the place of a frame in the window: its name, the
        // object expected under that name, its parent, its background and whether it starts
        // hidden. A colour of -1 skips the background check.
        const struct {
            const char *nombre;
            QWidget *componente;
            QWidget *padre;
            long color; // -1: the component's own
            bool oculto;
        } lugares[] = {
            {"BarraMenuBuscar", c->busqueda(), &w, 0x77E5B9, true},
            {"FormMenuImprimir", c->menuImprimir(), &w, 16777215, true},
            {"FormMenuDOCS", c->menuPlantillas(), &w, -1, true},
            {"ModuloPACBarraL", c->barraLateral(), lateral, 0xF0F0F0, false},
            {"ModuloDOCBarraL", c->listaDocumentos(), lateral, 0xF0F0F0, true},
            {"ModuloDOC_BRR", c->barraDocumentos(), control(w, "ModuloDOC"), -1, false},
        };
        for (const auto &l : lugares) {
            // Built once in its place: the one control of its name.
            QCOMPARE(w.findChildren<QWidget *>(l.nombre).size(), 1);
            QCOMPARE(control(w, l.nombre), l.componente);
            QCOMPARE(l.componente->parentWidget(), l.padre);
            // isHidden gives the widget's own flag, which is meaningful even though the window has
            // not been shown. Of the two side lists, the documents' one starts hidden because the
            // patients come first.
            QCOMPARE(l.componente->isHidden(), l.oculto);
            if (l.color >= 0) {
                QVERIFY(l.componente->autoFillBackground());
                QCOMPARE(l.componente->palette().color(QPalette::Window), ui::vbColor(l.color));
            }
        }
        const auto nombres = [](const QWidget *padre) {
            QStringList r;
            // Qt keeps sibling widgets in children() in stacking order, the last one on top, so
            // this list can be compared as the order from bottom to top. Layouts and other objects
            // that are not widgets have no place in it and are left out.
            for (const QObject *o : padre->children())
                if (o->isWidgetType())
                    r << o->objectName();
            return r;
        };
        // Stacking, bottom to top: the drop-downs above the panes, the main menu on top.
        QCOMPARE(
            nombres(&w),
            (QStringList{"BarraTitulo", "BarraMenu", "ModuloPAC", "ModuloDOC", "BarraLateral",
                         "FormScroll", "APLwSysLB", "FormMenuImprimir", "BarraMenuVerLista(1)",
                         "BarraMenuVerLista(2)", "FormMenuDOCS", "BarraMenuBuscar", "FormMenu"}));
        QCOMPARE(nombres(lateral), (QStringList{"ModuloDOCBarraL", "ModuloPACBarraL"}));
        const QStringList documentos = nombres(control(w, "ModuloDOC"));
        QVERIFY(documentos.indexOf("ModuloDOC_LBLTitulo") < documentos.indexOf("ModuloDOC_BRR"));
        QVERIFY(documentos.indexOf("ModuloDOC_BRR") < documentos.indexOf("ModuloDOC_FRM"));
        // The designed geometry, before any layout pass.
        QCOMPARE(c->barraLateral()->geometry(), ui::Twips::aPixeles(QRectF(0, 0, 4290, 9465)));
        // Twips turn into pixels at 15 to 1, so this panel is designed at 1250 pixels from the
        // left, 86 from the top and 286 wide. The layout tests use the same 286 and 86.
        QCOMPARE(c->busqueda()->geometry(), ui::Twips::aPixeles(QRectF(18750, 1290, 4290, 6885)));
    }

    void barraDelModuloDePacientes()
    {
        mainwindow::APLwAPP w;
        // The patient module builds its toolbar in the window's frame and hands it over.
        QFrame *marco = w.barraPaciente();
        QCOMPARE(marco, control(w, "ModuloPAC_BRR"));
        data::sesion().ZUVGLvPermisoPacientesAcceso = true;
        data::sesion().ZUVGLvPermisoPacientesCrear = false;
        w.proIniciar_Interfaz();
        QVERIFY(!marco->isHidden()); // filled, so shown
        auto *nuevo = control<QPushButton>(*marco, "ModuloPAC_BRRBTN(1)");
        auto *imprimir = control<ui::BotonPlano>(*marco, "ModuloPAC_BRRBTN(3)");
        QVERIFY(nuevo && imprimir);
        QVERIFY(!nuevo->isEnabled());
        // Restoring the menus sets the new-patient button by the create right.
        data::sesion().ZUVGLvPermisoPacientesCrear = true;
        w.componentes()->paciente()->proAPP_proMenusRESTAURAR();
        QVERIFY(nuevo->isEnabled());
        data::sesion().ZUVGLvPermisoPacientesCrear = false;
        // Clearing the patient looks at the create right again, so the new button goes off with
        // the right just withdrawn. The print button goes off too, with no patient left to print.
        w.componentes()->paciente()->proAPP_proPacienteLIMPIAR();
        QVERIFY(!nuevo->isEnabled());
        QVERIFY(!imprimir->isEnabled());

        // The print button opens the print menu for the card under itself,
        // in the open colours; closing it gives the button its closed look.
        QWidget *menu = control(w, "FormMenuImprimir");
        // Clearing the patient has just disabled the button, and click() does nothing on a
        // disabled one, so it is enabled by hand.
        imprimir->setEnabled(true);
        imprimir->click();
        QCOMPARE(w.ZUVLCvVisibleMenuLista(),
                 int(mainwindow::ControlDesplegables::ImprimirPaciente));
        QVERIFY(!menu->isHidden());
        // The menu's corner must meet the button's lower left corner. The button sits inside the
        // toolbar, so its position is mapped to the window, whose coordinates the menu uses.
        QCOMPARE(menu->pos(), imprimir->mapTo(&w, QPoint(0, imprimir->height())));
        // The open look swaps the two closed colours: 7263660 moves from text to background and
        // 16777215 from background to text. Closing has to swap them back.
        QCOMPARE(imprimir->colorFondo(), ui::vbColor(7263660));
        QCOMPARE(imprimir->colorTexto(), ui::vbColor(16777215));
        w.proAPP_proMenuListaCERRAR();
        QVERIFY(menu->isHidden());
        QCOMPARE(imprimir->colorFondo(), ui::vbColor(16777215));
        QCOMPARE(imprimir->colorTexto(), ui::vbColor(7263660));
        QCOMPARE(imprimir->colorTextoEncima(), ui::vbColor(7857593));
    }

    void menuPrincipalDesdeSuTabla()
    {
        using mainwindow::MenuPrincipal;
        // Built by itself with no window around it: the menu gets its names, colours and positions
        // from its own table.
        MenuPrincipal menu;
        QCOMPARE(menu.objectName(), QString("FormMenu"));
        QVERIFY(menu.isHidden());
        const QStringList nombres = {"FormMenuBTN_Ayuda",
                                     "FormMenuBTN_Acerca",
                                     "FormMenuBTN_Contraseña",
                                     "FormMenuBTN_Preferencias",
                                     "FormMenuBTN_QuitarInicio",
                                     "FormMenuBTN_DocumentosAdmin",
                                     "FormMenuBTN_DocumentosRecuperar",
                                     "FormMenuBTN_PlantillasPrescripciones",
                                     "FormMenuBTN_FomularioMedico",
                                     "FormMenuBTN_CIE10",
                                     "FormMenuBTN_Entidades",
                                     "FormMenuBTN_Profesionales",
                                     "FormMenuBTN_Usuarios",
                                     "FormMenuBTN_Opciones",
                                     "FormMenuBTN_Informes",
                                     "FormMenuBTN_Respaldo",
                                     "FormMenuBTN_Salir"};
        // The names stand in the order of the Entrada values, and the loop uses one index for
        // both. An entry added to the menu needs its name at the same place in this list.
        QCOMPARE(nombres.size(), MenuPrincipal::kEntradas);
        int arriba = -1;
        for (int e = 0; e < MenuPrincipal::kEntradas; ++e) {
            ui::BotonPlano *b = menu.boton(MenuPrincipal::Entrada(e));
            QCOMPARE(b->objectName(), nombres.at(e));
            QCOMPARE(MenuPrincipal::entrada(nombres.at(e)), e);
            // Starting from -1 lets the first button lie at 0 or below it. From then on each must
            // lie strictly lower than the one before, so the order on screen is the order of the
            // entries.
            QVERIFY(b->y() > arriba);
            arriba = b->y();
            QCOMPARE(b->colorFondo(), ui::vbColor(0x4F4F4F));
            QCOMPARE(b->colorFondoEncima(), ui::vbColor(0x5F5F5F));
            QCOMPARE(b->colorTexto(), QColor(Qt::white));
            QCOMPARE(b->alineacion(), Qt::Alignment(Qt::AlignLeft));
        }
        QCOMPARE(menu.boton(MenuPrincipal::Usuarios)->text(), QString("Administrar usuarios"));
        // A name that is not in the menu gives -1, which cannot be confused with a real entry
        // because those start at 0.
        QCOMPARE(MenuPrincipal::entrada("BarraMenuBuscarBTN"), -1);
        // A rule parts the groups: 780 heading, 17 buttons of 390, 4 rules of 105, 120 below.
        const auto twips = [](const QWidget *b) { return ui::Twips::dePixeles(b->y()); };
        QCOMPARE(twips(menu.boton(MenuPrincipal::Acerca)), 780.0 + 390);
        QCOMPARE(twips(menu.boton(MenuPrincipal::Contrasena)), 780.0 + 2 * 390 + 105);
        // The sum is 780 + 6630 + 420 + 120 = 7950 twips, or 530 pixels. The third button, checked
        // above, lies at 780 + 780 + 105 = 1665, past two buttons and the first rule.
        QCOMPARE(menu.height(), ui::Twips::aPixeles(780.0 + 17 * 390 + 4 * 105 + 120));
        QCOMPARE(MenuPrincipal::codigoVentana(MenuPrincipal::Usuarios), 9);
        QCOMPARE(MenuPrincipal::codigoVentana(MenuPrincipal::CIE10), 17);
        // The lookup gives 0 for Opciones, yet botonesDelMenuPrincipal sees code 8 announced for
        // the same button. The code for that entry therefore does not come from this lookup.
        QCOMPARE(MenuPrincipal::codigoVentana(MenuPrincipal::Opciones), 0);

        QSignalSpy elegida(&menu, &MenuPrincipal::elegida);
        menu.boton(MenuPrincipal::Respaldo)->click();
        QCOMPARE(elegida.size(), 1);
        QCOMPARE(elegida.at(0).at(0).value<MenuPrincipal::Entrada>(), MenuPrincipal::Respaldo);
    }

    void copiaDeRespaldoPoneSuTitulo()
    {
        // The window has to exist before the restrictions are applied, because it is the one that
        // takes on the title. proIniciar_Interfaz is not called, so the change of title does not
        // depend on it.
        mainwindow::APLwAPP w;
        // The restrictions reach the main window through its interface.
        core::proIniciar_Restricciones(true);
        QCOMPARE(data::sesion().ZUVGLvSesionModo, 1);
        QCOMPARE(w.windowTitle(), QString("Clinara | Respaldo de seguridad"));
        QCOMPARE(control<QLabel>(w, "BarraTituloTXT")->text(),
                 QString("CLINARA | RESPALDO DE SEGURIDAD"));
    }

    // --- Drop-downs and title bar ------------------------------------------------

    void unDesplegableALaVez()
    {
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        QWidget *menu = control(w, "FormMenu");
        QWidget *buscar = control(w, "BarraMenuBuscar");
        QTest::mouseClick(control(w, "BarraTituloBTN_Menu"), Qt::LeftButton);
        QVERIFY(menu->isVisible());
        // The number says which drop-down the window is tracking: 1 the main menu, 2 a view list,
        // 3 the patient search, 4 the template menu and 0 none.
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);
        // The menu hangs right below the title bar, which is 40 pixels high.
        QCOMPARE(menu->pos(), QPoint(0, 40));
        QTest::mouseClick(control(w, "BarraTituloBTN_Menu"), Qt::LeftButton);
        QVERIFY(!menu->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);

        // The search panel open, then the menu button: the search closes.
        QVERIFY(w.alternarDesplegable(mainwindow::ControlDesplegables::BuscarPaciente, buscar,
                                      QPointF(16200, 1290)));
        // alternarDesplegable returned true because it opened the panel. It takes its position in
        // twips, while the widget positions compared in this test are in pixels.
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 3);
        QTest::mouseClick(control(w, "BarraTituloBTN_Menu"), Qt::LeftButton);
        QVERIFY(!buscar->isVisible());
        QVERIFY(menu->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);

        // A view list, then a click on the menu bar closes it and turns the button back.
        QTest::mouseClick(control(w, "BarraMenuVer(1)"), Qt::LeftButton);
        QVERIFY(!menu->isVisible());
        QVERIFY(control(w, "BarraMenuVerLista(1)")->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 2);
        auto *ver = control<ui::BotonPlano>(w, "BarraMenuVer(1)");
        // While its list is open the button wears 7857593, the colour it otherwise has only under
        // the pointer. Closing must restore both: 7263660 at rest and 7857593 under the pointer.
        QCOMPARE(ver->colorFondo(), ui::vbColor(7857593));
        QTest::mousePress(control(w, "BarraMenu"), Qt::LeftButton, {}, QPoint(600, 20));
        QVERIFY(!control(w, "BarraMenuVerLista(1)")->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
        QCOMPARE(ver->colorFondo(), ui::vbColor(7263660));
        QCOMPARE(ver->colorFondoEncima(), ui::vbColor(7857593));

        // The side bar's add-document button leaves the search visible.
        w.alternarDesplegable(mainwindow::ControlDesplegables::BuscarPaciente, buscar,
                              QPointF(16200, 1290));
        // The exception to one drop-down at a time: the template menu opens and the search stays
        // on screen. The code moves on to 4, so from here the search is visible without being
        // tracked.
        w.componentes()->barraLateral()->proAgregarClick();
        QVERIFY(buscar->isVisible());
        QVERIFY(control(w, "FormMenuDOCS")->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 4);
        // Esc closes the named one only.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!control(w, "FormMenuDOCS")->isVisible());
        QVERIFY(buscar->isVisible());
        // Zero means that no drop-down is being tracked, not that none can be seen: the search
        // panel is still open at this point.
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
    }

    // Every drop-down lies whole inside the window, maximised on a small work
    // area and restored to the window's designed size.
    void desplegablesDentroDeLaVentana_data()
    {
        QTest::addColumn<QRect>("trabajo");
        QTest::addColumn<bool>("restaurada");
        QTest::newRow("maximizada en 1024 x 728") << QRect(0, 0, 1024, 728) << false;
        QTest::newRow("restaurada en 1366 x 738") << QRect(0, 0, 1366, 738) << true;
    }
    void desplegablesDentroDeLaVentana()
    {
        QFETCH(QRect, trabajo);
        QFETCH(bool, restaurada);
        // The platform is shared by all the tests, so its screen and work area are kept here and
        // put back at the end.
        const QRect pantalla = plataforma().pantalla, areaTrabajo = plataforma().trabajo;
        // The screen is made 30 pixels higher than the work area, so the two can be told apart, as
        // on a desktop with a task bar.
        plataforma().pantalla = QRect(0, 0, trabajo.width(), trabajo.height() + 30);
        plataforma().trabajo = trabajo;
        {
            // The block ends the window's life before the old screen and work area return, so it
            // never sees them change.
            mainwindow::APLwAPP w;
            w.proIniciar_Interfaz();
            w.show();
            // The window opens filling the work area, so one click on this button restores it. The
            // first row leaves it as it opened.
            if (restaurada)
                QTest::mouseClick(control(w, "BarraTituloBarraBTN_Max"), Qt::LeftButton);
            QCOMPARE(w.ZUVLCvVentanaMaximizada(), !restaurada);
            const auto dentro = [&w](const char *nombre) {
                QWidget *d = control(w, nombre);
                const QRect r(d->mapTo(&w, QPoint(0, 0)), d->size());
                const bool ok = d->isVisible() && w.rect().contains(r);
                if (!ok)
                    qWarning() << nombre << r << "en" << w.rect() << d->isVisible();
                // The rectangle is measured first and the drop-down closed afterwards, so the next
                // one opens with nothing else in the way. Closing here also covers a failed check,
                // which is reported before the lambda returns.
                w.proAPP_proMenuListaCERRAR();
                return ok;
            };
            QTest::mouseClick(control(w, "BarraTituloBTN_Menu"), Qt::LeftButton);
            QVERIFY(dentro("FormMenu"));
            QTest::mouseClick(control(w, "BarraMenuVer(1)"), Qt::LeftButton);
            QVERIFY(dentro("BarraMenuVerLista(1)"));
            QTest::mouseClick(control(w, "BarraMenuBuscarBTN"), Qt::LeftButton);
            QVERIFY(dentro("BarraMenuBuscar"));
            w.componentes()->barraLateral()->proAgregarClick();
            QVERIFY(dentro("FormMenuDOCS"));
            // Asked for at the window's bottom right corner, as a button there would.
            w.FormMenuImprimir_Mostrar(QPoint(w.width() - 4, w.height() - 4));
            // Only 4 pixels remain to the right of and below the requested point, so the menu
            // passes only if it was moved back into the window.
            QVERIFY(dentro("FormMenuImprimir"));
        }
        plataforma().pantalla = pantalla;
        plataforma().trabajo = areaTrabajo;
    }

    void maximizarYRestaurar()
    {
        plataforma().pantalla = QRect(0, 0, 1366, 768);
        plataforma().trabajo = QRect(0, 0, 1366, 738);
        mainwindow::APLwAPP w;
        w.show();
        QVERIFY(w.ZUVLCvVentanaMaximizada());
        QTest::mouseClick(control(w, "BarraTituloBarraBTN_Max"), Qt::LeftButton);
        QVERIFY(!w.ZUVLCvVentanaMaximizada());
        // 19200 x 9000 twips centred on the whole screen (20490 x 11520 twips).
        QCOMPARE(w.rectanguloTwips(), QRect(645, 1260, 19200, 9000));
        // At 15 twips to the pixel, 645 and 1260 become 43 and 84. Centring on the work area of
        // 738 pixels would have given a top of 69, so the 84 shows that the whole screen was used.
        QCOMPARE(w.geometry(), QRect(43, 84, 1280, 600));
        // The panes follow: side bar at the right edge, modules below the bars.
        QCOMPARE(control(w, "BarraLateral")->geometry(), QRect(1280 - 286, 86, 286, 600 - 86));
        // The side bar keeps its 286 pixels at the right and the module gets the rest: 1280 - 286
        // = 994 wide and 600 - 86 = 514 high, below the 86 pixels of the two bars.
        QCOMPARE(control(w, "ModuloPAC")->geometry(), QRect(0, 86, 1280 - 286, 600 - 86));
        QTest::mouseClick(control(w, "BarraTituloBarraBTN_Max"), Qt::LeftButton);
        QVERIFY(w.ZUVLCvVentanaMaximizada());
        // Maximised means the work area, 738 high, and not the screen's 768.
        QCOMPARE(w.geometry(), QRect(0, 0, 1366, 738));
    }

    void barraDeTituloCompartida()
    {
        plataforma().pantalla = QRect(0, 0, 1366, 768);
        plataforma().trabajo = QRect(0, 0, 1366, 738);
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        auto *barra = qobject_cast<ui::BarraTitulo *>(control(w, "BarraTitulo"));
        QVERIFY(barra);
        QCOMPARE(barra->estilo(), ui::BarraTitulo::Estilo::Programa);
        QCOMPARE(barra->titulo(), control(w, "BarraTituloTXT"));
        QCOMPARE(barra->marcoBotones(), control(w, "BarraTituloBarraBTN"));
        // The four buttons share their resting colour. The close button has a hover colour of its
        // own, so that value is kept in each row.
        const struct {
            const char *nombre, *ayuda;
            long encima;
        } botones[] = {{"BarraTituloBTN_Menu", "Menú (Ctrl + M)", 0x5F5F5F},
                       {"BarraTituloBarraBTN_Min", "Minimizar", 0x5F5F5F},
                       {"BarraTituloBarraBTN_Max", "Maximizar o restaurar", 0x5F5F5F},
                       {"BarraTituloBarraBTN_Cerrar", "Cerrar", 0x2B39C0}};
        for (const auto &b : botones) {
            auto *boton = control<ui::BotonPlano>(w, b.nombre);
            QVERIFY2(boton, b.nombre);
            QCOMPARE(boton->toolTip(), QString::fromUtf8(b.ayuda));
            QCOMPARE(boton->colorFondo(), ui::vbColor(0x4F4F4F));
            QCOMPARE(boton->colorFondoEncima(), ui::vbColor(b.encima));
            QCOMPARE(boton->imagen().size(), QSize(24, 24));
        }
        // The window buttons at the right end, the title centred, as the layout places them.
        QCOMPARE(barra->marcoBotones()->geometry(), QRect(1366 - 169, 0, 169, 40));
        // Relative to the frame of the window buttons and not to the window: 56 pixels before it,
        // 57 of its own and 56 after it make up the frame's 169.
        QCOMPARE(control(w, "BarraTituloBarraBTN_Max")->geometry(), QRect(56, 0, 57, 40));

        // Filling the work area the bar does not drag the window; a double
        // click restores it, and then it does.
        QVERIFY(w.ZUVLCvVentanaMaximizada());
        // A maximised window has to stay on the work area, so whether the bar can drag it must
        // change each time the window is maximised or restored.
        QVERIFY(!barra->movible());
        QTest::mouseDClick(barra, Qt::LeftButton, {}, QPoint(300, 10));
        QVERIFY(!w.ZUVLCvVentanaMaximizada());
        QVERIFY(barra->movible());
        QTest::mouseDClick(barra, Qt::LeftButton, {}, QPoint(300, 10));
        QVERIFY(w.ZUVLCvVentanaMaximizada());
        // A press on the bar closes the open drop-down.
        QTest::mouseClick(control(w, "BarraTituloBTN_Menu"), Qt::LeftButton);
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);
        QTest::mousePress(barra, Qt::LeftButton, {}, QPoint(300, 10));
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
    }

    void primeraPresentacionDistribuye()
    {
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.setGeometry(0, 0, 1366, 768); // sized while hidden, as after sign-in
        // Qt holds back the resize event of a hidden window until it is shown, so the filter still
        // stands at its designed 15540 twips, or 1036 pixels. Showing the window lays the controls
        // out and moves it to 1366 - 286 = 1080.
        QCOMPARE(control(w, "BarraMenuFiltro")->x(), ui::Twips::aPixeles(15540));
        w.show();
        QCOMPARE(control(w, "BarraMenuFiltro")->x(), 1366 - 286);
        QCOMPARE(control(w, "BarraLateral")->geometry(), QRect(1366 - 286, 86, 286, 768 - 86));
        // The title is 148 pixels wide and centred on the window: 683 - 74 = 609.
        QCOMPARE(control(w, "BarraTituloTXT")->x(), 1366 / 2 - 148 / 2);
        QVERIFY(!control(w, "ModuloPAC_FRMscroll")->isHidden());
    }

    void plantillaAbreUnDocumentoNuevo()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPlantillasMenu =
            QStringList{"Historia", "HC", "", "Control", "CT", "Base"}.join(kSep);
        s.ZUVGLvPacienteNoHistoria = "77";
        s.ZUVGLvPacienteNombre = "Ana Ruiz";
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        w.componentes()->barraLateral()->proAgregarClick();
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 4);
        control<QPushButton>(w, "FormMenuDOCS_Item(0)")->click();
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
        QVERIFY(!control(w, "FormMenuDOCS")->isVisible());
        const mainwindow::MenuPlantillas *menu = w.componentes()->menuPlantillas();
        // Asks the menu for the request behind each item, so both can be examined field by field,
        // including the second item, which is never clicked.
        const QVector<core::ParametrosEditor> pedidos = {menu->parametrosItem(0),
                                                         menu->parametrosItem(1)};
        QCOMPARE(pedidos.at(0).inProceso, 1);
        QCOMPARE(pedidos.at(0).inDocumentoTitulo, QString("Historia"));
        QCOMPARE(pedidos.at(0).inDocumentoNombre, QString("HC"));
        QCOMPARE(pedidos.at(0).inCREANDO_DocumentoPlantilla, QString());
        QCOMPARE(pedidos.at(0).inPacienteNoKX, QString("77"));
        // The third field of the triple becomes the template to start from. The first item has
        // none and passes an empty one on.
        QCOMPARE(pedidos.at(1).inCREANDO_DocumentoPlantilla, QString("Base"));
    }

    void botonesDelMenuPrincipal()
    {
        mainwindow::APLwAPP w;
        // The spy is connected before the first click, since it records only what is emitted while
        // it exists.
        QSignalSpy ventanas(&w, &mainwindow::APLwAPP::ventanaSolicitada);
        w.proIniciar_Interfaz();
        control<QPushButton>(w, "FormMenuBTN_Opciones")->click();
        control<QPushButton>(w, "FormMenuBTN_Preferencias")->click();
        control<QPushButton>(w, "FormMenuBTN_DocumentosRecuperar")->click();
        control<QPushButton>(w, "FormMenuBTN_CIE10")->click();
        control<QPushButton>(w, "FormMenuBTN_Acerca")->click();
        QStringList codigos;
        for (const QList<QVariant> &v : ventanas)
            codigos << v.at(0).toString();
        // Options and preferences open the same window and share code 8, so it appears twice. The
        // codes must come in the order of the clicks.
        QCOMPARE(codigos, (QStringList{"8", "8", "14", "17", "2"}));
        // Through the launcher: the options window twice, the pending
        // documents, the ICD-10 lookup and the about window opened over the backdrop.
        QCOMPARE(plataforma().dialogos,
                 (QStringList{"APLwOpciones", "APLwOpciones", "APLwDocumentosPendientes",
                              "ZUVwRefCIE10", "ZUVwAcerca"}));
    }

    // --- Activation and refresh codes --------------------------------------------

    void refrescoAlActivar()
    {
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPacienteNoHistoria = "HC-12";
        // The one-row list is a marker. A reload for HC-12 replaces it with an empty list, so its
        // presence tells whether the documents were read again.
        s.ZUVGLvDocumentosLista = {QStringList{"x"}};
        s.pedirRefresco(10);
        control(w, "APLwSysLB")->show();
        w.Form_Activate();
        // Code 10 reloaded the patient's documents (none stored for HC-12).
        QVERIFY(s.ZUVGLvDocumentosLista.isEmpty());
        // A served request leaves the code at 7, the resting value. That is why the second
        // activation finds nothing to do and the marker survives.
        QCOMPARE(s.refrescoPendiente(), 7);
        QVERIFY(control(w, "APLwSysLB")->isHidden());
        s.ZUVGLvDocumentosLista = {QStringList{"x"}};
        w.Form_Activate();
        QCOMPARE(s.ZUVGLvDocumentosLista.size(), 1); // code 7: nothing reloaded
    }

    void volverDeOtraAplicacionNoEsActivacion()
    {
        plataforma().pantalla = QRect(0, 0, 1366, 768);
        plataforma().trabajo = QRect(0, 0, 1366, 738);
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        data::Sesion &s = data::sesion();
        // The user restores the window and puts it lower.
        w.BarraTituloBarraBTN_Max_Click();
        // Away from the top, the window can show whether it was treated as activated: an
        // activation returns it to y = 0. The pending code 40 and the visible APLwSysLB serve as
        // two further signs.
        w.move(w.x(), 150);
        QCOMPARE(w.y(), 150);
        s.pedirRefresco(40);
        control(w, "APLwSysLB")->show();

        // Another application takes the focus and gives it back: no activation.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!w.isActiveWindow());
        // Focus moved from no window of the program back to this one, which is what switching
        // applications looks like. All three signs must be unchanged.
        QApplication::setActiveWindow(&w);
        QVERIFY(w.isActiveWindow());
        QCOMPARE(w.y(), 150);
        QCOMPARE(s.refrescoPendiente(), 40);
        QVERIFY(!control(w, "APLwSysLB")->isHidden());

        // A window of the program closing over it: an activation, which puts
        // the window back at the top and serves the refresh code.
        QDialog dialogo(&w);
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        dialogo.hide();
        QApplication::setActiveWindow(&w);
        // Waits for the position, as the activation may be served only when events are processed.
        // The two checks after it rely on that having happened.
        QTRY_COMPARE(w.y(), 0);
        QCOMPARE(s.refrescoPendiente(), 7);
        QVERIFY(control(w, "APLwSysLB")->isHidden());
    }

    // --- Keys and wheel -------------------------------------------------------------

    void teclasDeLaVentana()
    {
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        // A field inside the patient page holds the focus, so the keys reach a child control
        // first. The test thus covers how the window catches them on behalf of its controls.
        auto *texto = new QLineEdit(control(w, "ModuloPAC_Form"));
        texto->setGeometry(10, 10, 200, 24);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        texto->setFocus();
        QSignalSpy ventanas(&w, &mainwindow::APLwAPP::ventanaSolicitada);
        QTest::keyClicks(texto, "d'Ar'c");
        // The window drops apostrophes before the field receives them, so only the letters arrive.
        QCOMPARE(texto->text(), QString("dArc"));
        QTest::keyClick(texto, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(texto, Qt::Key_U, Qt::AltModifier);
        // Ctrl+U must match exactly: with Shift added, or with Alt in place of Ctrl, it asks for
        // nothing. F1 is looser, and the next keys show that it works with Shift held.
        QCOMPARE(ventanas.count(), 0);
        QTest::keyClick(texto, Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(texto, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(ventanas.count(), 2);
        QCOMPARE(ventanas.at(0).at(0).toInt(), 9);
        QCOMPARE(ventanas.at(1).at(0).toInt(), 1);
        // Ctrl+U follows the button.
        control(w, "FormMenuBTN_Usuarios")->setEnabled(false);
        // The shortcut obeys the button's state, so a user without the right cannot get past the
        // disabled button with the keyboard. The count therefore stays at two.
        QTest::keyClick(texto, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(ventanas.count(), 2);
        // Ctrl+M opens the main menu.
        QTest::keyClick(texto, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);
        // Ctrl+B presses the search button, which opens the search.
        QTest::keyClick(texto, Qt::Key_Escape);
        // Esc has just closed the main menu, so the 3 that follows comes from the search button
        // alone.
        QTest::keyClick(texto, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 3);
    }

    void unaMuescaUnPasoPequeno()
    {
        plataforma().trabajo = QRect(0, 0, 1366, 768);
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        w.resize(1366, 768);
        QScrollBar *pac = control<QScrollBar>(w, "ModuloPAC_FRMscroll");
        // If the page fitted the window there would be nothing to scroll and the wheel could not
        // be tested, so the bar has to be present first.
        QVERIFY(!pac->isHidden());
        QScrollBar *form = w.FormScroll();
        QCOMPARE(form->singleStep(), pac->singleStep());
        // A step of 1 would not differ from a bar left at Qt's default, and the checks on the
        // value below would say little.
        QVERIFY(form->singleStep() > 1);
        QWidget *pagina = control(w, "ModuloPAC_Form");
        const QPoint centro = pagina->rect().center();
        // An angle of -120 is one notch of an ordinary wheel turned towards the user, which moves
        // the content down by one step. The event is sent to the page, and both the window's bar
        // and the module's bar must follow.
        QWheelEvent abajo(centro, pagina->mapToGlobal(centro), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pagina, &abajo);
        const int paso = pac->singleStep();
        QCOMPARE(form->value(), paso);
        QCOMPARE(pac->value(), paso);
        QCOMPARE(pagina->y(), ui::Twips::aPixeles(mainwindow::diseno::topePagina(paso, 19995)));
        // A resize brings the page back to its top.
        w.resize(1300, 700);
        QCOMPARE(pac->value(), 0);
        // At value 0 the page rests at its designed top of 360 twips, or 24 pixels.
        QCOMPARE(pagina->y(), ui::Twips::aPixeles(360));
    }

    // --- Closing ----------------------------------------------------------------------

    void cerrarConCambiosPregunta()
    {
        // The session says true and the database is set to 0, so the stored value tells whether a
        // close got as far as writing the preference.
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = true;
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                   "UPDATE Usuarios SET KXpreferenciaPrescripcionesImpCentro = 0 "
                                   "WHERE Nombre = ?",
                                   {QString("Ana")})
                    .ok);
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        core::moduloPacientes().proPAC_FormDatos_Cambios(true);
        // A reference to the live list, so it also shows the program ends recorded later in the
        // test.
        const QList<int> &terminado = plataforma().terminaciones;

        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        // close() returns false when the window refuses the close event. After Cancel nothing else
        // may have happened either: no program end and no write, so the preference is still 0.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QVERIFY(terminado.isEmpty());
        QCOMPARE(preferenciaGuardada(), QString("0"));
        QCOMPARE(plataforma().mensajes.size(), 1);
        const ui::Mensaje pregunta = plataforma().mensajes.first().mensaje;
        QCOMPARE(pregunta.texto,
                 QString("¡Oh oh! usted realizó algunos cambios ¿desea guardarlos?"));
        QCOMPARE(pregunta.icono, ui::IconoMensaje::Exclamacion);
        QCOMPARE(pregunta.botones, ui::BotonesMensaje::SiNoCancelar);

        // "Salir" takes the same road.
        plataforma().respuestas.enqueue(ui::Respuesta::Cancelar);
        control<QPushButton>(w, "FormMenuBTN_Salir")->click();
        QVERIFY(w.isVisible());
        QVERIFY(terminado.isEmpty());

        // "Sí" on a form that is neither creating nor modifying: the refused
        // check keeps the window.
        plataforma().mensajes.clear();
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(!w.close());
        QVERIFY(terminado.isEmpty());
        // The question and then the refusal. A failed save must not close the window and lose the
        // entries, so the change flag is also still up.
        QCOMPARE(plataforma().mensajes.size(), 2);
        QCOMPARE(plataforma().mensajes.last().mensaje.texto,
                 QString("¡Upps lo siento!, pero no indicaste si estabas creando o modificando. "
                         "Deberás comenzar de nuevo"));
        QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());

        plataforma().respuestas.enqueue(ui::Respuesta::No);
        QVERIFY(w.close());
        // After No the window gives up the changes, lowers the flag, writes the preference and
        // ends the program with code 0.
        QCOMPARE(terminado, QList<int>{0});
        QVERIFY(!core::moduloPacientes().ZUVPACvFormDatosCambios());
        QCOMPARE(preferenciaGuardada(), QString("1"));
    }

    void cerrarSinCambiosNoPregunta()
    {
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = false;
        mainwindow::APLwAPP w;
        w.show();
        // QTest hands the keys straight to the window, so it is the window's own handling that
        // closes it and no window manager takes part.
        QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(plataforma().terminaciones.size(), 1);
        QVERIFY(plataforma().mensajes.isEmpty());
        // cerrarConCambiosPregunta leaves 1 in this row, so after it a 0 shows that a close
        // without questions writes the preference as well.
        QCOMPARE(preferenciaGuardada(), QString("0"));
    }

    void copiaDeRespaldoNoEscribe()
    {
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                   "UPDATE Usuarios SET KXpreferenciaPrescripcionesImpCentro = 0 "
                                   "WHERE Nombre = ?",
                                   {QString("Ana")})
                    .ok);
        data::Sesion &s = data::sesion();
        s.ZUVGLvSesionModo = 1;
        s.ZUVGLvPrefPrescripcionesImpCentro = true;
        // On a backup copy the write is skipped and still reported as a success, so closing goes
        // on as usual. The stored 0 against the session's true shows that nothing was written.
        QVERIFY(mainwindow::escribirPreferenciaImpCentro(s, nullptr));
        mainwindow::APLwAPP w;
        QVERIFY(w.close());
        QCOMPARE(plataforma().terminaciones.size(), 1);
        QCOMPARE(preferenciaGuardada(), QString("0"));
    }

    // Closing writes the preference on the signed-in account's row as read at
    // sign-in. Renamed by another workstation meanwhile and its name given to
    // a new account, neither is written: the new account keeps its own value,
    // and the user is shown nothing. Untouched, the value is stored.
    void cierreSobreCuentaCambiada_data()
    {
        QTest::addColumn<QString>("cambio");
        // The labels are also data: the test picks its branch from the beginning "renombrada" and
        // from the exact text "sin cambio". Rewording one of them changes what its row does.
        for (const char *cambio : {"sin cambio", "renombrada y otra con su nombre",
                                   "otras preferencias, permisos y contraseña"})
            QTest::newRow(cambio) << QString(cambio);
    }

    void cierreSobreCuentaCambiada()
    {
        QFETCH(QString, cambio);
        const bool cambiada = cambio.startsWith("renombrada");
        // Covers both names, because the renamed row leaves the account under "Marta Ruiz" and a
        // new one under "Marta".
        const auto borrar = [this] {
            return data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                      "DELETE FROM Usuarios WHERE Nombre IN (?, ?)",
                                      {"Marta", "Marta Ruiz"})
                .ok;
        };
        QVERIFY(borrar());
        // Runs on each way out, including the early return of a failed QVERIFY, so the accounts do
        // not reach the next row.
        const auto limpiar = qScopeGuard([&borrar] { borrar(); });
        QVERIFY(m_clinica->agregarUsuario("Marta", "clave4"));
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                   "UPDATE Usuarios SET KXpreferenciaPrescripcionesImpCentro = 0 "
                                   "WHERE Nombre = ?",
                                   {"Marta"})
                    .ok);
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Marta";
        // The account's row as it is at this moment is what closing later compares with, so it
        // must be read before the other workstation makes its changes.
        QVERIFY(leerCuentaAlEntrar(s));
        s.ZUVGLvPrefPrescripcionesImpCentro = true;
        mainwindow::APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (cambiada) {
            const OtraEstacion o(m_clinica->cadenaDatos());
            QVERIFY(o.cambiar("UPDATE Usuarios SET Nombre = 'Marta Ruiz' WHERE Nombre = 'Marta'"));
            // From now on the name "Marta" leads to a different person's row. A write that went by
            // the name alone would succeed and change the wrong account.
            QVERIFY(o.cambiar("INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX, "
                              "KXpreferenciaPrescripcionesImpCentro) VALUES (?, ?, ?, ?, 0)",
                              {"Marta", data::Clave::hash("otra55"), true, true}));
        } else if (cambio != "sin cambio") {
            // Still her account: the preference closing writes is hers.
            const OtraEstacion o(m_clinica->cadenaDatos());
            // Preferences, rights and password all change while the account remains hers. The
            // value must still be written, so none of these columns may be what decides whose row
            // it is.
            QVERIFY(o.cambiar("UPDATE Usuarios SET KXpreferenciaDCMostrar = 'Propios', "
                              "ZUVpermisosPacientes = '1;0;0;0;0', Contraseña = ? "
                              "WHERE Nombre = 'Marta'",
                              {data::Clave::hash("clave5")}));
        }
        const QString nueva = preferenciaGuardada("Marta");
        const QString renombrada = preferenciaGuardada("Marta Ruiz");
        // The clinic keeps its errors from one test to the next, so only the difference from this
        // count belongs to the close that follows.
        const int errores = m_clinica->erroresMostrados().size();

        QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(plataforma().terminaciones.size(), 1);
        QVERIFY(plataforma().mensajes.isEmpty());
        QCOMPARE(m_clinica->erroresMostrados().size(), errores);
        if (!cambiada) {
            QCOMPARE(preferenciaGuardada("Marta"), QString("1"));
            return;
        }
        // Both accounts hold 0 while the session holds true, so a value still unchanged after
        // closing means that neither row was written.
        QCOMPARE(nueva, QString("0"));
        QCOMPARE(renombrada, QString("0"));
        QCOMPARE(preferenciaGuardada("Marta"), nueva);
        QCOMPARE(preferenciaGuardada("Marta Ruiz"), renombrada);
    }

    void escrituraFallidaSoloAlRegistro()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Nadie";
        // With an unknown name and an empty record there is no account to write to, so the write
        // has to fail.
        s.cuentaLeida = QSqlRecord();
        const QString log = data::Carpetas::programa() + "SE.log";
        // The log is added to by other failures as well. Starting without the file means that what
        // is read back comes from this one.
        QFile::remove(log);
        // Returns false and leaves the details in the log, under the step's name and the window's.
        QVERIFY(!mainwindow::escribirPreferenciaImpCentro(s, nullptr));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString linea = QString::fromLatin1(f.readAll());
        QVERIFY(linea.contains("|Form_Unload|"));
        QVERIFY(linea.contains("APLwAPP"));
    }

    void unEditorAbiertoPuedeImpedirElCierre()
    {
        mainwindow::APLwAPP w;
        const QList<int> &terminado = plataforma().terminaciones;
        // Declared before the substitution that points to it, so it is destroyed after it and is
        // there whenever the window asks.
        EditorFalso editor;
        editor.cerrar = false;
        // The editors' road from the main window.
        const core::Sustitucion<core::EditorDocumentos> enLugarDelEditor(&editor);
        QVERIFY(!w.close());
        // The editor is asked once for each attempt to close. Its refusal stops the close before
        // the program is ended, which the empty list confirms.
        QCOMPARE(editor.preguntas, 1);
        QVERIFY(terminado.isEmpty());
        editor.cerrar = true;
        QVERIFY(w.close());
        QCOMPARE(editor.preguntas, 2);
        QCOMPARE(terminado.size(), 1);
    }

    // --- Datagram socket -----------------------------------------------------------

    void ventanaEscuchaAlMostrarse()
    {
        // The address checked at the end depends on this: with no allowed senders configured, the
        // listener stays on the local computer.
        QVERIFY(data::Conexiones::ajuste("RemitentesPermitidos").isEmpty());
        {
            // The probe has a block of its own so that its socket releases the port before the
            // window needs it.
            QUdpSocket sonda;
            if (!sonda.bind(QHostAddress::LocalHost, mainwindow::SolicitudesUdp::kPuerto))
                QSKIP("Another program holds the request port on this computer");
        }
        mainwindow::APLwAPP w;
        mainwindow::SolicitudesUdp *udp = w.componentes()->solicitudes();
        // Building the window binds nothing; the start-up road starts the
        // listener once the window is on screen.
        QCOMPARE(udp->puertoLocal(), quint16(0));
        core::inicioVentanaPrincipal().ventanaPrincipalMostrada(&w, QString());
        if (udp->puertoLocal() == 0) {
            // Another test's window may take the port between the probe and the start.
            QUdpSocket sonda;
            // If the probe cannot bind, someone else took the port and the test is skipped. If it
            // can, the port was free and the listener simply did not start, so the comparison
            // below fails as it should.
            if (!sonda.bind(QHostAddress::LocalHost, mainwindow::SolicitudesUdp::kPuerto))
                QSKIP("Another program took the request port meanwhile");
        }
        QCOMPARE(udp->puertoLocal(), mainwindow::SolicitudesUdp::kPuerto);
        QCOMPARE(udp->direccionLocal(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(w.findChildren<QUdpSocket *>().size(), 1);
    }

    void ventanaConPuertoOcupadoFunciona()
    {
        // Held here or by another program: either way the port is taken.
        QUdpSocket ocupante;
        ocupante.bind(QHostAddress::LocalHost, mainwindow::SolicitudesUdp::kPuerto);
        mainwindow::APLwAPP w;
        core::inicioVentanaPrincipal().ventanaPrincipalMostrada(&w, QString());
        // Port 0 means the listener is not bound. The window has to accept that, and its interface
        // must still come up without the requests.
        QCOMPARE(w.componentes()->solicitudes()->puertoLocal(), quint16(0));
        QVERIFY(w.proIniciar_Interfaz());
    }
};

// Supplies main(), so these tests run as a program of their own. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstAPLwAPP)
#include "tst_aplwapp.moc"
