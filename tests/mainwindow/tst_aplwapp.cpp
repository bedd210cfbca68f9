#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/BarraDocumentosServicios.h"
#include "mainwindow/BarraLateral.h"
#include "mainwindow/Cierre.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/SolicitudesUdp.h"
#include "ui/Twips.h"

#include <QUdpSocket>
#include <QtTest>
#include <QtWidgets>

namespace
{

const QChar kSep(0x00B6);

// Answers the next message boxes in order, each by clicking the button
// captioned with its answer, from the box's own loop.
void responderCajas(QStringList respuestas, int intentos = 100)
{
    if (respuestas.isEmpty())
        return;
    QTimer::singleShot(20, [respuestas, intentos]() mutable {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caja) {
            if (intentos > 0)
                responderCajas(respuestas, intentos - 1);
            return;
        }
        const QString texto = respuestas.takeFirst();
        responderCajas(respuestas);
        for (QAbstractButton *b : caja->buttons())
            if (b->text() == texto) {
                b->click();
                return;
            }
        caja->reject();
    });
}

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
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Ana";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvSesionFecha = QDate(2024, 3, 5);
        s.ZUVGLvEquipoPrincipal = true;
        todosLosPermisos(s, true);
        s.ZUVGLvPlantillasMenu = QStringList{"Historia clínica", "HC", "Base"}.join(kSep);
    }

    // The stored preference of "Ana", as text ("" when unreadable).
    QString preferenciaGuardada()
    {
        const data::ResultadoBd r =
            data::Bd::consultar(m_clinica->cadenaDatos(),
                                "SELECT KXpreferenciaPrescripcionesImpCentro FROM Usuarios "
                                "WHERE Nombre = ?",
                                {QString("Ana")});
        return r.ok && !r.vacio() ? r.valor(0, "KXpreferenciaPrescripcionesImpCentro").toString()
                                  : QString();
    }

    static bool visibleEn(APLwAPP &w, const char *nombre)
    {
        QWidget *c = w.control(nombre);
        return c && c->isVisibleTo(&w);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana", "clave1"));
    }
    void cleanupTestCase() { delete m_clinica; }
    void init() { iniciarSesion(); }

    // --- Interface preparation ----------------------------------------------------

    void sinPermisoDeAcceso()
    {
        todosLosPermisos(data::sesion(), false);
        APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        QCOMPARE(w.control<QLabel>("ModuloPAC_LBLEstado")->text(),
                 QString("SIN PERMISO DE ACCESO A LA INFORMACIÓN"));
        QCOMPARE(w.control<QLabel>("ModuloDOC_LBLEstado")->text(),
                 QString("SIN PERMISO DE ACCESO A LOS DOCUMENTOS"));
        QVERIFY(!w.control("BarraMenuBuscarBTN")->isEnabled());
        QVERIFY(!w.control("BarraMenuVer(1)")->isEnabled());
        QVERIFY(!w.control("BarraMenuVer(2)")->isEnabled());
        QCOMPARE(w.control<QPushButton>("BarraMenuVer(1)")->text(), QString("Paciente"));
        QVERIFY(visibleEn(w, "ModuloPAC"));
        QVERIFY(visibleEn(w, "ModuloPACBarraL"));
        QVERIFY(visibleEn(w, "ModuloPAC_LBLEstado"));
        QVERIFY(!visibleEn(w, "ModuloPAC_FRM"));
        QVERIFY(!visibleEn(w, "ModuloPAC_BRR"));
        QVERIFY(w.control("ModuloDOC_FRM")->isHidden());
        QVERIFY(w.control("ModuloDOC_BRR")->isHidden());
        // The user may still read help and leave.
        QVERIFY(w.control("FormMenuBTN_Ayuda")->isEnabled());
        QVERIFY(w.control("FormMenuBTN_Salir")->isEnabled());
        QVERIFY(!w.control("FormMenuBTN_Usuarios")->isEnabled());
        QVERIFY(!w.control("FormMenuBTN_Profesionales")->isEnabled());
    }

    void soloDocumentos()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoPacientesAcceso = false;
        APLwAPP w;
        w.proIniciar_Interfaz();
        QCOMPARE(s.ZUVGLvModuloVisible, 2);
        QVERIFY(visibleEn(w, "ModuloDOC"));
        QVERIFY(!visibleEn(w, "ModuloPAC"));
        QVERIFY(visibleEn(w, "ModuloDOCBarraL"));
        QCOMPARE(w.control<QLabel>("ModuloPAC_LBLEstado")->text(),
                 QString("SIN PERMISO DE ACCESO A LA INFORMACIÓN"));
        QVERIFY(!w.control("BarraMenuVerLista1_Item(1)")->isEnabled());
        QVERIFY(w.control("BarraMenuVerLista1_Item(2)")->isEnabled());
        QCOMPARE(w.control<QPushButton>("BarraMenuVer(1)")->text(), QString("Documentos"));
        QVERIFY(w.control("BarraMenuBuscarBTN")->isEnabled());
    }

    void pacientesPrimeroYModulosAlCambiar()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPrefDCExclusividad = true;
        int iniciado = 0;
        APLwAPP w;
        w.procedimientos().proPAC_UI_Iniciar = [&] { ++iniciado; };
        w.proIniciar_Interfaz();
        QCOMPARE(s.ZUVGLvModuloVisible, 1);
        QCOMPARE(iniciado, 1);
        QCOMPARE(w.control<QPushButton>("BarraMenuVer(1)")->text(), QString("Paciente"));
        w.BarraMenuVerLista1_Item_Click(2);
        QCOMPARE(s.ZUVGLvModuloVisible, 2);
        QCOMPARE(w.control<QPushButton>("BarraMenuVer(2)")->text(), QString("Ana"));
        QVERIFY(visibleEn(w, "ModuloDOC") && !visibleEn(w, "ModuloPAC"));
        QVERIFY(visibleEn(w, "ModuloDOCBarraL") && !visibleEn(w, "ModuloPACBarraL"));
        w.BarraMenuVerLista1_Item_Click(1);
        QCOMPARE(w.control<QPushButton>("BarraMenuVer(2)")->text(),
                 QString("Todos los profesionales"));
        QVERIFY(visibleEn(w, "ModuloPAC") && !visibleEn(w, "ModuloDOC"));
    }

    void menuDePlantillas_data()
    {
        QTest::addColumn<QStringList>("elementos");
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("alto");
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
        APLwAPP w;
        w.proIniciar_Interfaz();
        // One template menu only: the component took the window's frame.
        QCOMPARE(w.findChildren<QWidget *>("FormMenuDOCS").size(), 1);
        QWidget *menu = w.control("FormMenuDOCS");
        QCOMPARE(menu->height(), ui::Twips::aPixeles(alto));
        for (int i = 0; i < items; ++i) {
            auto *item = w.control<QPushButton>(QString("FormMenuDOCS_Item(%1)").arg(i));
            QVERIFY(item);
            QCOMPARE(item->text(), elementos.at(3 * i));
            QCOMPARE(item->property("Tag").toString(),
                     elementos.at(3 * i + 1) + kSep + elementos.at(3 * i + 2));
        }
        QVERIFY(!w.control(QString("FormMenuDOCS_Item(%1)").arg(items)));
    }

    void menuDePlantillasSinDerechoDeCrear()
    {
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = false;
        APLwAPP w;
        w.proIniciar_Interfaz();
        QVERIFY(!w.control("FormMenuDOCS_Item(0)"));
        // On a backup copy the right held before the restrictions still builds it.
        iniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoDocumentosClinicosCrear = false;
        s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo = true;
        s.ZUVGLvSesionModo = 1;
        APLwAPP copia;
        copia.proIniciar_Interfaz();
        QCOMPARE(copia.control<QPushButton>("FormMenuDOCS_Item(0)")->text(),
                 QString("Historia clínica"));
    }

    void quitarInicioSegunArchivo()
    {
        const QString archivo = data::Carpetas::usuario() + "IS.zuvis";
        QFile::remove(archivo);
        {
            APLwAPP w;
            w.proIniciar_Interfaz();
            QVERIFY(!w.control("FormMenuBTN_QuitarInicio")->isEnabled());
        }
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x\r\n");
        f.close();
        APLwAPP w;
        w.proIniciar_Interfaz();
        QVERIFY(w.control("FormMenuBTN_QuitarInicio")->isEnabled());
        QFile::remove(archivo);
    }

    void respaldoSoloEnElEquipoPrincipal_data()
    {
        QTest::addColumn<bool>("principal");
        QTest::addColumn<bool>("derecho");
        QTest::addColumn<bool>("habilitado");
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
        APLwAPP w;
        w.proIniciar_Interfaz();
        QCOMPARE(w.control("FormMenuBTN_Respaldo")->isEnabled(), habilitado);
    }

    void copiaDeRespaldoDeshabilitaLoQueEscribe()
    {
        data::sesion().ZUVGLvSesionModo = 1;
        APLwAPP w;
        w.proIniciar_Interfaz();
        for (const char *n : {"FormMenuBTN_Contraseña", "FormMenuBTN_Preferencias",
                              "FormMenuBTN_DocumentosAdmin", "FormMenuBTN_PlantillasPrescripciones",
                              "FormMenuBTN_FomularioMedico", "FormMenuBTN_CIE10"})
            QVERIFY2(!w.control(n)->isEnabled(), n);
        QVERIFY(w.control("FormMenuBTN_DocumentosRecuperar")->isEnabled());
        QCOMPARE(w.control<QLabel>("FormMenuTituloUsuario")->text(), QString("Ana"));
    }

    void columnasDeLasGrillas()
    {
        APLwAPP w;
        // Grids as the search and side-bar components install them.
        auto *busqueda = new QTableWidget(w.control("BarraMenuBuscar"));
        busqueda->setObjectName("BarraMenuBuscar_LST");
        auto *docs = new QTableWidget(w.control("ModuloDOCBarraL"));
        docs->setObjectName("ModuloDOCBarraL_LST");
        w.proIniciar_Interfaz();
        QCOMPARE(busqueda->columnCount(), 2);
        QCOMPARE(busqueda->horizontalHeaderItem(1)->data(Qt::UserRole).toString(),
                 QString("NoHIstoria"));
        QVERIFY(busqueda->isColumnHidden(1) && !busqueda->isColumnHidden(0));
        QCOMPARE(docs->columnCount(), 6);
        QCOMPARE(docs->horizontalHeaderItem(0)->text(), QString("Texto"));
        QCOMPARE(docs->horizontalHeaderItem(5)->text(), QString("Usuario"));
        for (int c = 1; c < 6; ++c)
            QVERIFY(docs->isColumnHidden(c));
    }

    void procedimientosDeInicioEnOrden()
    {
        QStringList orden;
        APLwAPP w;
        ProcedimientosAPP &p = w.procedimientos();
        p.proAPP_proRecuperacionCARGAR = [&] { orden << "recuperacion"; };
        p.proModuloPAC_proBarraLIMPIAR = [&] { orden << "barra"; };
        p.proModuloDOC_proListaLIMPIAR = [&] { orden << "lista"; };
        p.proPAC_UI_Iniciar = [&] {
            orden << "paciente " + QString::number(data::sesion().ZUVGLvModuloVisible);
        };
        w.proIniciar_Interfaz();
        QCOMPARE(orden, (QStringList{"recuperacion", "barra", "lista", "paciente 1"}));
    }

    // --- Drop-downs and title bar ------------------------------------------------

    void unDesplegableALaVez()
    {
        APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        QWidget *menu = w.control("FormMenu");
        QWidget *buscar = w.control("BarraMenuBuscar");
        QTest::mouseClick(w.control("BarraTituloBTN_Menu"), Qt::LeftButton);
        QVERIFY(menu->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);
        QCOMPARE(menu->pos(), QPoint(0, 40));
        QTest::mouseClick(w.control("BarraTituloBTN_Menu"), Qt::LeftButton);
        QVERIFY(!menu->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);

        // The search panel open, then the menu button: the search closes.
        QVERIFY(w.alternarDesplegable(Desplegables::BuscarPaciente, buscar, QPointF(16200, 1290)));
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 3);
        QTest::mouseClick(w.control("BarraTituloBTN_Menu"), Qt::LeftButton);
        QVERIFY(!buscar->isVisible());
        QVERIFY(menu->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);

        // A view list, then a click on the menu bar closes it and turns the button back.
        QTest::mouseClick(w.control("BarraMenuVer(1)"), Qt::LeftButton);
        QVERIFY(!menu->isVisible());
        QVERIFY(w.control("BarraMenuVerLista(1)")->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 2);
        QVERIFY(w.control("BarraMenuVer(1)")->styleSheet().contains("#b9e577"));
        QTest::mousePress(w.control("BarraMenu"), Qt::LeftButton, {}, QPoint(600, 20));
        QVERIFY(!w.control("BarraMenuVerLista(1)")->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
        QVERIFY(w.control("BarraMenuVer(1)")
                    ->styleSheet()
                    .startsWith("QPushButton { background: #acd56e"));

        // The side bar's add-document button leaves the search visible.
        w.alternarDesplegable(Desplegables::BuscarPaciente, buscar, QPointF(16200, 1290));
        mainwindow::componentesDe(w)->barraLateral()->proAgregarClick();
        QVERIFY(buscar->isVisible());
        QVERIFY(w.control("FormMenuDOCS")->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 4);
        // Esc closes the named one only.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.control("FormMenuDOCS")->isVisible());
        QVERIFY(buscar->isVisible());
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
    }

    void maximizarYRestaurar()
    {
        APLwAPP w;
        w.areaPantalla = [] { return QRect(0, 0, 1366, 768); };
        w.areaTrabajo = [] { return QRect(0, 0, 1366, 738); };
        w.show();
        QVERIFY(w.ZUVLCvVentanaMaximizada);
        QTest::mouseClick(w.control("BarraTituloBarraBTN_Max"), Qt::LeftButton);
        QVERIFY(!w.ZUVLCvVentanaMaximizada);
        // 19200 x 9000 twips centred on the whole screen (20490 x 11520 twips).
        QCOMPARE(w.rectanguloTwips(), QRect(645, 1260, 19200, 9000));
        QCOMPARE(w.geometry(), QRect(43, 84, 1280, 600));
        // The panes follow: side bar at the right edge, modules below the bars.
        QCOMPARE(w.control("BarraLateral")->geometry(), QRect(1280 - 286, 86, 286, 600 - 86));
        QCOMPARE(w.control("ModuloPAC")->geometry(), QRect(0, 86, 1280 - 286, 600 - 86));
        QTest::mouseClick(w.control("BarraTituloBarraBTN_Max"), Qt::LeftButton);
        QVERIFY(w.ZUVLCvVentanaMaximizada);
        QCOMPARE(w.geometry(), QRect(0, 0, 1366, 738));
    }

    void primeraPresentacionDistribuye()
    {
        APLwAPP w;
        w.proIniciar_Interfaz();
        w.setGeometry(0, 0, 1366, 768); // sized while hidden, as after sign-in
        QCOMPARE(w.control("BarraMenuFiltro")->x(), ui::Twips::aPixeles(15540));
        w.show();
        QCOMPARE(w.control("BarraMenuFiltro")->x(), 1366 - 286);
        QCOMPARE(w.control("BarraLateral")->geometry(), QRect(1366 - 286, 86, 286, 768 - 86));
        QCOMPARE(w.control("BarraTituloTXT")->x(), 1366 / 2 - 148 / 2);
        QVERIFY(!w.control("ModuloPAC_FRMscroll")->isHidden());
    }

    void plantillaAbreUnDocumentoNuevo()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvPlantillasMenu =
            QStringList{"Historia", "HC", "", "Control", "CT", "Base"}.join(kSep);
        s.ZUVGLvPacienteNoHistoria = "77";
        s.ZUVGLvPacienteNombre = "Ana Ruiz";
        QVector<mainwindow::ParametrosEditor> pedidos;
        mainwindow::servicios().APLwDocumentos_proFormUI_Inicializar =
            [&](const mainwindow::ParametrosEditor &p) { pedidos << p; };
        APLwAPP w;
        w.proIniciar_Interfaz();
        w.show();
        mainwindow::componentesDe(w)->barraLateral()->proAgregarClick();
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 4);
        w.control<QPushButton>("FormMenuDOCS_Item(0)")->click();
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
        QVERIFY(!w.control("FormMenuDOCS")->isVisible());
        w.control<QPushButton>("FormMenuDOCS_Item(1)")->click();
        mainwindow::servicios().APLwDocumentos_proFormUI_Inicializar = nullptr;
        QCOMPARE(pedidos.size(), 2);
        QCOMPARE(pedidos.at(0).inProceso, 1);
        QCOMPARE(pedidos.at(0).inDocumentoTitulo, QString("Historia"));
        QCOMPARE(pedidos.at(0).inDocumentoNombre, QString("HC"));
        QCOMPARE(pedidos.at(0).inCREANDO_DocumentoPlantilla, QString());
        QCOMPARE(pedidos.at(0).inPacienteNoKX, QString("77"));
        QCOMPARE(pedidos.at(1).inCREANDO_DocumentoPlantilla, QString("Base"));
    }

    void botonesDelMenuPrincipal()
    {
        APLwAPP w;
        QStringList pasos;
        ProcedimientosAPP &p = w.procedimientos();
        p.proVentanaModalMostrar = [&](int codigo, const QRect &r) {
            pasos << QString("ventana %1").arg(codigo);
            QCOMPARE(r, w.rectanguloTwips());
        };
        p.APLwOpciones_TabBoton_Click = [&](int t) { pasos << QString("pestana %1").arg(t); };
        p.proDocumentos_proPUTarchivosEncontrado = [&](bool automaticos, const QString &filtro) {
            pasos << QString("pendientes %1 '%2'").arg(automaticos).arg(filtro);
        };
        p.FormMenuBTN_Informes_Click = [&] { pasos << "informes"; };
        w.proIniciar_Interfaz();
        w.control<QPushButton>("FormMenuBTN_Opciones")->click();
        w.control<QPushButton>("FormMenuBTN_Preferencias")->click();
        w.control<QPushButton>("FormMenuBTN_DocumentosRecuperar")->click();
        w.control<QPushButton>("FormMenuBTN_CIE10")->click();
        w.control<QPushButton>("FormMenuBTN_Informes")->click();
        QCOMPARE(pasos, (QStringList{"pestana 2", "ventana 8", "ventana 8", "pendientes 0 ''",
                                     "ventana 14", "ventana 17", "informes"}));
    }

    // --- Activation and refresh codes --------------------------------------------

    void refrescoAlActivar()
    {
        APLwAPP w;
        QStringList recargas;
        ProcedimientosAPP &p = w.procedimientos();
        p.proBD_GETdocumentos = [&](const QString &h) { recargas << "documentos " + h; };
        p.proModuloPAC_proBarraCARGAR = [&](const QString &h) { recargas << "barra " + h; };
        p.proModuloDOC_proListaCARGAR = [&] { recargas << "lista"; };
        p.proModuloPAC_proBarraPENDIENTES = [&](const QString &h) {
            recargas << "pendientes " + h;
        };
        data::Sesion &s = data::sesion();
        s.ZUVGLvPacienteNoHistoria = "HC-12";
        s.ZUVGLvRefrescarCodigo = 10;
        w.control("APLwSysLB")->show();
        w.Form_Activate();
        QCOMPARE(recargas, (QStringList{"documentos HC-12", "barra HC-12", "lista"}));
        QCOMPARE(s.ZUVGLvRefrescarCodigo, 7);
        QVERIFY(w.control("APLwSysLB")->isHidden());
        w.Form_Activate();
        QCOMPARE(recargas.size(), 3);
        s.ZUVGLvRefrescarCodigo = 40;
        w.Form_Activate();
        QCOMPARE(recargas.last(), QString("pendientes HC-12"));
        QCOMPARE(s.ZUVGLvRefrescarCodigo, 7);
    }

    // --- Keys and wheel -------------------------------------------------------------

    void teclasDeLaVentana()
    {
        APLwAPP w;
        w.proIniciar_Interfaz();
        auto *texto = new QLineEdit(w.control("ModuloPAC_Form"));
        texto->setGeometry(10, 10, 200, 24);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        texto->setFocus();
        QSignalSpy ventanas(&w, &APLwAPP::ventanaSolicitada);
        QTest::keyClicks(texto, "d'Ar'c");
        QCOMPARE(texto->text(), QString("dArc"));
        QTest::keyClick(texto, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(texto, Qt::Key_U, Qt::AltModifier);
        QCOMPARE(ventanas.count(), 0);
        QTest::keyClick(texto, Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(texto, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(ventanas.count(), 2);
        QCOMPARE(ventanas.at(0).at(0).toInt(), 9);
        QCOMPARE(ventanas.at(1).at(0).toInt(), 1);
        // Ctrl+U follows the button.
        w.control("FormMenuBTN_Usuarios")->setEnabled(false);
        QTest::keyClick(texto, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(ventanas.count(), 2);
        // Ctrl+M opens the main menu.
        QTest::keyClick(texto, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 1);
        // Ctrl+B presses the search button.
        int busquedas = 0;
        w.procedimientos().BarraMenuBuscarBTN_Click = [&] { ++busquedas; };
        QTest::keyClick(texto, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(busquedas, 1);
    }

    void unaMuescaUnPasoPequeno()
    {
        APLwAPP w;
        w.areaTrabajo = [] { return QRect(0, 0, 1366, 768); };
        w.proIniciar_Interfaz();
        w.show();
        w.resize(1366, 768);
        QScrollBar *pac = w.control<QScrollBar>("ModuloPAC_FRMscroll");
        QVERIFY(!pac->isHidden());
        QScrollBar *form = w.FormScroll();
        QCOMPARE(form->singleStep(), pac->singleStep());
        QVERIFY(form->singleStep() > 1);
        QWidget *pagina = w.control("ModuloPAC_Form");
        const QPoint centro = pagina->rect().center();
        QWheelEvent abajo(centro, pagina->mapToGlobal(centro), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pagina, &abajo);
        const int paso = pac->singleStep();
        QCOMPARE(form->value(), paso);
        QCOMPARE(pac->value(), paso);
        QCOMPARE(pagina->y(), ui::Twips::aPixeles(diseno::topePagina(paso, 19995)));
        // A resize brings the page back to its top.
        w.resize(1300, 700);
        QCOMPARE(pac->value(), 0);
        QCOMPARE(pagina->y(), ui::Twips::aPixeles(360));
    }

    // --- Closing ----------------------------------------------------------------------

    void cerrarConCambiosPregunta()
    {
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = true;
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                   "UPDATE Usuarios SET KXpreferenciaPrescripcionesImpCentro = 0 "
                                   "WHERE Nombre = ?",
                                   {QString("Ana")})
                    .ok);
        APLwAPP w;
        int terminado = 0;
        w.terminarProceso = [&] { ++terminado; };
        w.proIniciar_Interfaz();
        w.show();
        w.ZUVPACvFormDatosCambios = true;

        responderCajas({"Cancelar"});
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(terminado, 0);
        QCOMPARE(preferenciaGuardada(), QString("0"));

        // "Salir" takes the same road.
        responderCajas({"Cancelar"});
        w.control<QPushButton>("FormMenuBTN_Salir")->click();
        QVERIFY(w.isVisible());
        QCOMPARE(terminado, 0);

        // "Sí" without a patient module that can save: the failure keeps the window.
        responderCajas({"Sí", "Aceptar"});
        QVERIFY(!w.close());
        QCOMPARE(terminado, 0);

        responderCajas({"No"});
        QVERIFY(w.close());
        QCOMPARE(terminado, 1);
        QVERIFY(!w.ZUVPACvFormDatosCambios);
        QCOMPARE(preferenciaGuardada(), QString("1"));
    }

    void cerrarSinCambiosNoPregunta()
    {
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro = false;
        APLwAPP w;
        int terminado = 0;
        w.terminarProceso = [&] { ++terminado; };
        w.show();
        QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier);
        QCOMPARE(terminado, 1);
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
        QVERIFY(escribirPreferenciaImpCentro(s, nullptr));
        APLwAPP w;
        int terminado = 0;
        w.terminarProceso = [&] { ++terminado; };
        QVERIFY(w.close());
        QCOMPARE(terminado, 1);
        QCOMPARE(preferenciaGuardada(), QString("0"));
    }

    void escrituraFallidaSoloAlRegistro()
    {
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Nadie";
        const QString log = data::Carpetas::programa() + "SE.log";
        QFile::remove(log);
        QVERIFY(!escribirPreferenciaImpCentro(s, nullptr));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString linea = QString::fromLatin1(f.readAll());
        QVERIFY(linea.contains("|Form_Unload|"));
        QVERIFY(linea.contains("APLwAPP"));
    }

    void unEditorAbiertoPuedeImpedirElCierre()
    {
        APLwAPP w;
        int terminado = 0;
        w.terminarProceso = [&] { ++terminado; };
        auto *editor = new QWidget;
        int preguntas = 0;
        RegistroEditores::instancia().registrar(editor, [&] {
            ++preguntas;
            return false;
        });
        QCOMPARE(RegistroEditores::instancia().abiertos(), 1);
        QVERIFY(!w.close());
        QCOMPARE(preguntas, 1);
        QCOMPARE(terminado, 0);
        delete editor;
        QCOMPARE(RegistroEditores::instancia().abiertos(), 0);
        QVERIFY(w.close());
        QCOMPARE(terminado, 1);
    }

    // --- Datagram socket -----------------------------------------------------------

    void ventanaEscuchaSolicitudesLocales()
    {
        QVERIFY(data::Conexiones::ajuste("RemitentesPermitidos").isEmpty());
        APLwAPP w;
        mainwindow::SolicitudesUdp *udp = mainwindow::componentesDe(w)->solicitudes();
        QVERIFY(udp);
        QCOMPARE(w.findChildren<QUdpSocket *>().size(), 1);
        if (udp->puertoLocal() != 0)
            QCOMPARE(udp->direccionLocal(), QHostAddress(QHostAddress::LocalHost));
    }

    void ventanaConPuertoOcupadoFunciona()
    {
        QUdpSocket ocupante;
        const bool ocupado =
            ocupante.bind(QHostAddress::LocalHost, mainwindow::SolicitudesUdp::kPuerto);
        APLwAPP w;
        QVERIFY(mainwindow::componentesDe(w)->solicitudes());
        if (ocupado)
            QCOMPARE(mainwindow::componentesDe(w)->solicitudes()->puertoLocal(), quint16(0));
        QVERIFY(w.proIniciar_Interfaz());
    }
};

QTEST_MAIN(TstAPLwAPP)
#include "tst_aplwapp.moc"
