/*
 * Signs a user in through the real sign-in window, then drives the main window by clicks, keys and
 * datagrams and checks the session, the messages and the dialogs that result. init() gives each
 * test a reset session and a new clinic with one user and one patient, and cleanup() deletes the
 * windows before the clinic. Most tests start with firmar(), which opens the sign-in window, fills
 * it in and waits for the main window. The clinic's platform records messages and dialog names,
 * and passes an opened dialog to the alEjecutar hook, where a test inspects or works it and
 * returns its result.
 */
#include "admin/APLwOpciones.h"
#include "app/Programa.h"
#include "core/DatosTrabajo.h"
#include "core/InformeNombres.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/ZUVwIniciarSesion.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/EntradaGuardada.h"
#include "engine/APLwSysRep.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EstructuraAntigua.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ComponentesAPP.h"
#include "mainwindow/PacienteActual.h"
#include "mainwindow/SolicitudesUdp.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>
#include <QtWidgets>

#include <memory>

// The program as main() wires it: the whole start-up road with the real
// loader and main window, and the roads between libraries that only the
// wiring connects. Only the outside world (messages, modal windows, the
// screen) is the test's own, through the clinic's platform.
class TstCableado : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Usable only between init() and cleanup(), as it dereferences the clinic that one creates and
    // the other releases.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }

    // The sign-in creates the main window itself and hands out no pointer, so it is looked up by
    // type among the top-level windows. Null while there is none.
    static mainwindow::APLwAPP *ventanaPrincipal()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<mainwindow::APLwAPP *>(w))
                return v;
        return nullptr;
    }

    // Searches all descendants by object name. The names hold letters such as "ñ", hence UTF-8; an
    // unknown name gives null.
    static QWidget *hijo(QWidget *w, const char *nombre)
    {
        return w->findChild<QWidget *>(QString::fromUtf8(nombre));
    }

    core::ZUVwIniciarSesion *iniciar()
    {
        auto *w = new core::ZUVwIniciarSesion;
        // The window deletes itself when closed, so a caller that still needs it after a sign-in
        // holds it in a QPointer, which then turns null.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->iniciar(QString());
        return w;
    }

    // Picks the account, types the password and presses "Iniciar sesión".
    static void entrar(QWidget *w, const QString &cuenta, const QString &clave)
    {
        auto *lista = qobject_cast<QTableWidget *>(hijo(w, "mContraseña_Listview1"));
        // An account that is not in the list leaves the selection as it was.
        for (int i = 0; i < lista->rowCount(); ++i)
            if (lista->item(i, 0)->text() == cuenta)
                lista->selectRow(i);
        qobject_cast<QLineEdit *>(hijo(w, "mContraseña_Text1"))->setText(clave);
        qobject_cast<QPushButton *>(hijo(w, "mContraseña_Command1"))->click();
    }

    // Signs "Ana Pérez" in through the sign-in window; the main window shown.
    mainwindow::APLwAPP *firmar()
    {
        QPointer<core::ZUVwIniciarSesion> w = iniciar();
        // The account was created with the password "CLAVE", so getting in also shows that small
        // letters and surrounding blanks are accepted.
        entrar(w, "Ana Pérez", " clave ");
        // The main window appears while events are processed, so its visibility is polled. When
        // the wait runs out the result is null, which the callers check first.
        if (!QTest::qWaitFor([] { return ventanaPrincipal() && ventanaPrincipal()->isVisible(); }))
            return nullptr;
        return ventanaPrincipal();
    }

    // The patient toolbar as "caption:enabled" per button, in screen order.
    static QStringList barraPaciente(QWidget *w)
    {
        QStringList r;
        for (const char *nombre :
             {"ModuloPAC_BRRBTN(1)", "ModuloPAC_BRRBTN(2)", "ModuloPAC_BRRBTN(3)",
              "ModuloPAC_BRRBTN_G", "ModuloPAC_BRRBTN_C"}) {
            auto *b = qobject_cast<QAbstractButton *>(hijo(w, nombre));
            // A button that is not found gives "falta", so the comparison fails with a readable
            // list instead of crashing on a null pointer.
            r << (b ? b->text().trimmed() + ":" + (b->isEnabled() ? "si" : "no") : "falta");
        }
        return r;
    }

private Q_SLOTS:
    void init()
    {
        // The session is shared by the whole process, so what the previous test signed in must be
        // cleared before a new clinic is set up.
        data::reiniciarSesion();
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "CLAVE"));
        QVERIFY(m_clinica->agregarPaciente("H1", "María Ruiz Gómez", "51000111"));
        // The mark of unsaved changes also outlives a test:
        // solicitudRechazadaConCambiosSinGuardar() leaves it set.
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
    }
    void cleanup()
    {
        // The report is closed through its own function before the remaining top-level windows are
        // deleted. The clinic goes last, so that no window outlives the store it was opened on.
        engine::proReporteCerrar();
        for (QWidget *w : QApplication::topLevelWidgets())
            delete w;
        m_clinica.reset();
    }

    void instalacionCompleta() { QVERIFY(app::instalarPrograma().isEmpty()); }

    void firmaYMuestraLaVentanaPrincipal()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvUsuarioNombre, QString("Ana Pérez"));
        QCOMPARE(s.ZUVGLvSesionModo, 0);
        // Only the computer holding the SQLite file is the main one and
        // creates the data folder; a server store names its folder itself.
        if (!ClinicaPrueba::enPostgresql()) {
            QVERIFY(s.ZUVGLvEquipoPrincipal);
            QVERIFY(s.ZUVGLvCarpetaArchivo.endsWith("ZUV Datos/Archivo/"));
            QVERIFY(QFileInfo(s.ZUVGLvCarpetaPlantillas).isDir());
        }
        // One permission granted and one withheld: a session that gave every permission the same
        // value would fail one of the two checks.
        QVERIFY(s.ZUVGLvPermisoPacientesAcceso);
        QVERIFY(!s.ZUVGLvPermisoProfesionalesAcceso);
    }

    void sinOpcionesNoEntra()
    {
        // The password is still right, but without its options row the loading of the session
        // fails after the account has been accepted.
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(), "DELETE FROM OpcionesKX").ok);
        QPointer<core::ZUVwIniciarSesion> w = iniciar();
        entrar(w, "Ana Pérez", "CLAVE");
        // The QPointer is tested first because the sign-in window must still exist to show the
        // failure. The text is compared exactly as the program spells it.
        QTRY_VERIFY(
            w && w->estado().startsWith("¡Oh oh! algo al iniciar sesión no está funcinando bien"));
        QVERIFY(!ventanaPrincipal() || !ventanaPrincipal()->isVisible());
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The error log names the failing step between bars, here the loading of the session data.
        QVERIFY(log.readAll().contains("|funBD_Datos|"));
    }

    // The messages shown since `desde` that tell what the upgrade renamed.
    QStringList avisosDeNombres(int desde)
    {
        QStringList r;
        // The notice is recognised by its whole text, rebuilt here with the same log path. Other
        // messages are passed over, and the details of the matching ones hold the renamed names.
        const QString texto = core::InformeNombres::textoAviso(
            QDir::toNativeSeparators(m_clinica->programa() + "SE.log"));
        for (int i = desde; i < plataforma().mensajes.size(); ++i)
            if (plataforma().mensajes.at(i).mensaje.texto == texto)
                r << plataforma().mensajes.at(i).mensaje.detalle;
        return r;
    }

    // Signs `cuenta` in ("" the Administrador, by F10), then closes the
    // main window as its user would leave it; the messages told about the
    // renamed names meanwhile.
    QStringList avisosAlFirmar(const QString &cuenta, const QString &clave)
    {
        // Marks the end of the messages so far, so that only those of this sign-in are counted.
        const int desde = int(plataforma().mensajes.size());
        data::reiniciarSesion();
        QPointer<core::ZUVwIniciarSesion> w = iniciar();
        if (cuenta.isEmpty())
            QTest::keyClick(w, Qt::Key_F10);
        entrar(w, cuenta, clave);
        // The returned text equals none of the expected lists, so a sign-in that fails shows up as
        // a failed comparison in the caller.
        if (!QTest::qWaitFor([] { return ventanaPrincipal() && ventanaPrincipal()->isVisible(); }))
            return {"sin ventana principal"};
        // Without this deletion the next sign-in of the same test would find the old window still
        // visible and stop waiting at once.
        delete ventanaPrincipal();
        return avisosDeNombres(desde);
    }

    // A store an earlier build left, with a structure whose names it quoted,
    // is upgraded at the start: what it renamed goes to the error log, and
    // the Administrador is told once, at the first of its sign-ins; another
    // account never. On SQLite nothing is renamed, and nothing told.
    void nombresCambiadosSeDicenAlAdministradorUnaVez()
    {
        using namespace estructuraantigua;
        QVERIFY(estructuraAntigua(*m_clinica, "VIEJA", {{"cA", "TXTCT", true}}));
        // A version just below the one that folds names makes the next check of the store run that
        // upgrade step.
        QVERIFY(ponerVersion(m_clinica->cadenaDatos(), kVersionNombresPlegados - 1));
        QVERIFY(app::comprobarAlmacen());
        const bool servidor = ClinicaPrueba::enPostgresql();
        const QStringList informe =
            servidor ? QStringList{"La columna \"cA\" del documento VIEJA se llama ahora ca.",
                                   "La clave \"VIEJAPrimaryKey\" del documento VIEJA se llama "
                                   "ahora viejaprimarykey.",
                                   "La tabla \"VIEJA\" del documento VIEJA se llama ahora vieja."}
                     : QStringList();
        // Before anybody signs in, the renamed names wait here for the Administrador: the column,
        // the key and the table, in this order.
        QCOMPARE(core::InformeNombres::sinAvisar(), informe);

        // Ana's sign-in must not use up the pending notice either, as the next line still expects
        // all of it.
        QCOMPARE(avisosAlFirmar("Ana Pérez", "CLAVE"), QStringList());
        // The three names come as lines of a single message, not as three messages.
        QCOMPARE(avisosAlFirmar(QString(), ClinicaPrueba::claveAdministrador()),
                 servidor ? QStringList{informe.join('\n')} : QStringList());
        // Telling the notice empties the pending list, which is why the second sign-in below has
        // nothing to show.
        QCOMPARE(core::InformeNombres::sinAvisar(), QStringList());
        QCOMPARE(avisosAlFirmar(QString(), ClinicaPrueba::claveAdministrador()), QStringList());
    }

    // A start whose repair renames nothing (an earlier build, still running,
    // storing an entry of the structure) logs why, and the Administrador is
    // not told that names changed; the start that renames later tells it.
    void reparacionSinNombresNoSeDiceComoCambio()
    {
        if (!ClinicaPrueba::enPostgresql())
            QSKIP("SQLite finds a name in any letter case: nothing is renamed there.");
        using namespace estructuraantigua;
        QVERIFY(m_clinica->agregarPaciente("H9", "Eva Ríos", "1009"));
        QVERIFY(estructuraAntigua(*m_clinica, "OTRA", {{"cA", "TXTCT", true}}));
        // A second connection plays the earlier build. Its open transaction holds a lock on the
        // tables it writes to, and PostgreSQL cannot rename a table or column until that lock is
        // released.
        data::Conexion anterior(m_clinica->cadenaDatos());
        QVERIFY(anterior.iniciarTransaccion());
        QVERIFY(anterior
                    .ejecutar("INSERT INTO Documentos (NoHistoria, NoDocumento) VALUES (?, ?)",
                              {"H9", 1})
                    .ok);
        QVERIFY(anterior
                    .ejecutar("INSERT INTO \"OTRA\" (NoHistoria, NoDocumento, \"cA\") VALUES "
                              "(?, ?, ?)",
                              {"H9", 1, "uno"})
                    .ok);
        // The check of the store still succeeds: a structure that cannot be renamed now does not
        // stop the start.
        QVERIFY(app::comprobarAlmacen());
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The failure is logged under a process name of its own, and the pending list stays empty,
        // so no notice of changed names is made up from it.
        QVERIFY(
            log.readAll().contains(QByteArray("|") + core::InformeNombres::kProcesoFalla + "|"));
        QCOMPARE(core::InformeNombres::sinAvisar(), QStringList());
        QCOMPARE(avisosAlFirmar(QString(), ClinicaPrueba::claveAdministrador()), QStringList());

        // Committing releases the lock, so the next check can rename the column, the key and the
        // table: three names, told in one message.
        QVERIFY(anterior.confirmar());
        QVERIFY(app::comprobarAlmacen());
        QCOMPARE(core::InformeNombres::sinAvisar().size(), 3);
        QCOMPARE(avisosAlFirmar(QString(), ClinicaPrueba::claveAdministrador()).size(), 1);
    }

    // The windows a menu button and its key open over the grey backdrop, as
    // "name|class".
    QStringList abiertosSobreFondo(mainwindow::APLwAPP *w, const char *boton, Qt::Key tecla)
    {
        QStringList sobreFondo;
        // Only a dialog whose parent is the visible backdrop is noted; one opened straight over
        // the main window would be missing from the list. Rejected closes it as if cancelled.
        plataforma().alEjecutar = [&](QDialog &d) {
            if (d.parentWidget() && d.parentWidget()->objectName() == "APLwSysLB" &&
                d.parentWidget()->isVisible())
                sobreFondo << d.objectName() + "|" + d.metaObject()->className();
            return int(QDialog::Rejected);
        };
        auto *b = qobject_cast<QAbstractButton *>(hijo(w, boton));
        // A missing or disabled button gives a text that matches no expected list, so the caller's
        // comparison fails.
        if (!b || !b->isEnabled())
            return {"sin botón"};
        // The button and then its Ctrl key each open the window once, which is why the callers
        // expect the same entry twice.
        b->click();
        QTest::keyClick(w, tecla, Qt::ControlModifier);
        return sobreFondo;
    }

    void entidadesDesdeElMenuYCtrlE()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        QCOMPARE(abiertosSobreFondo(w, "FormMenuBTN_Entidades", Qt::Key_E),
                 QStringList(2, "ZUVwEntidades|admin::ZUVwEntidades"));
    }

    void usuariosDesdeElMenuYCtrlU()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        QCOMPARE(abiertosSobreFondo(w, "FormMenuBTN_Usuarios", Qt::Key_U),
                 QStringList(2, "APLwUsuarios|admin::APLwUsuarios"));
    }

    void opcionesPorPestanaDesdeElMenu()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        QVERIFY(data::sesion().ZUVGLvPermisoConfiguracionAcceso);
        QStringList vistas;
        // Notes the tab that is showing when the options window opens over the backdrop.
        plataforma().alEjecutar = [&](QDialog &d) {
            auto *opciones = qobject_cast<admin::APLwOpciones *>(&d);
            if (opciones && d.parentWidget() && d.parentWidget()->objectName() == "APLwSysLB")
                vistas << QString::number(opciones->pestanaVisible());
            return int(QDialog::Rejected);
        };
        qobject_cast<QAbstractButton *>(hijo(w, "FormMenuBTN_Opciones"))->click();
        qobject_cast<QAbstractButton *>(hijo(w, "FormMenuBTN_Preferencias"))->click();
        QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier);
        // The "Opciones" button opens tab 2, while "Preferencias" and Ctrl+O both open tab 1.
        QCOMPARE(vistas, (QStringList{"2", "1", "1"}));
    }

    void entidadesSinPermisoNoAbre()
    {
        // The first of the five values is the access to the window, turned off here. It is stored
        // before the sign-in because the session takes its permissions from there.
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                   "UPDATE Usuarios SET ZUVpermisosEntidades = ? WHERE Nombre = ?",
                                   {"0;1;1;1;1", "Ana Pérez"})
                    .ok);
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        QVERIFY(!data::sesion().ZUVGLvPermisoEntidadesAcceso);
        plataforma().mensajes.clear();
        plataforma().dialogos.clear();
        // Called directly and not through the menu, so that the refusal is shown to come from the
        // opening function itself and not from a disabled button.
        core::proVentanaModalMostrar(core::VentanaEntidades, 0, 0, 15060, 9030);
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, no tienes permiso para realizar esta operación"});
        QVERIFY(plataforma().dialogos.isEmpty());
    }

    void f1DelInicioDeSesionAbreLaAyuda()
    {
        // Nobody is signed in at this point, so the help must open without an account.
        core::ZUVwIniciarSesion *w = iniciar();
        w->show();
        QTest::keyClick(w, Qt::Key_F1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAyudas"});
    }

    void dialogoLlevaElMarcoGrisDebajo()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        QWidget *marco = hijo(w, "APLwSysLB");
        QVERIFY(marco->isHidden());
        QRect debajo;
        QRect dialogoRect;
        // The dialog is really shown and activated, because the frame is placed by the activation.
        // The rectangles are taken only if the frame is visible; otherwise debajo stays empty and
        // the check below fails.
        plataforma().alEjecutar = [&](QDialog &d) {
            d.show();
            d.activateWindow();
            if (QTest::qWaitForWindowActive(&d) && marco->isVisible()) {
                debajo = QRect(marco->mapToGlobal(QPoint(0, 0)), marco->size());
                // The outer geometry is taken, title bar and borders included, as the frame must
                // cover exactly the whole window. Both rectangles are in screen coordinates.
                dialogoRect = d.frameGeometry();
            }
            d.hide();
            return int(QDialog::Rejected);
        };
        w->proVentanaModalMostrar(core::VentanaAcerca);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAcerca"});
        QVERIFY(!debajo.isEmpty());
        QCOMPARE(debajo, dialogoRect);
        // Back on the main window, the frame goes.
        w->activateWindow();
        QTRY_VERIFY(marco->isHidden());
    }

    // The grey frame lies under the open window only: when that window closes
    // the frame goes with it, also while no other window activates the main
    // one (no window manager hands the activation back).
    void elMarcoGrisSeVaConLaVentana_data()
    {
        // The first row closes the window by hiding it, the second deletes a window that is still
        // shown.
        QTest::addColumn<bool>("borrada");
        QTest::newRow("oculta") << false;
        QTest::newRow("borrada sin ocultar") << true;
    }
    void elMarcoGrisSeVaConLaVentana()
    {
        QFETCH(bool, borrada);
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        QWidget *marco = hijo(w, "APLwSysLB");
        bool visibleDebajo = false;
        // In the row that only hides there is no second window to measure, so the value starts as
        // true there and its check passes.
        bool visibleBajoLaOtra = !borrada;
        std::unique_ptr<QDialog> dialogo;
        plataforma().alEjecutar = [&](QDialog &d) {
            d.show();
            d.activateWindow();
            visibleDebajo = QTest::qWaitForWindowActive(&d) && marco->isVisible();
            if (borrada) {
                // A window of its own, placed over the frame and deleted while shown.
                dialogo = std::make_unique<QDialog>(w);
                dialogo->setGeometry(d.geometry());
                dialogo->show();
                w->marcoBajo(dialogo.get());
            }
            // The frame has moved under the second window, so hiding the first one must leave it
            // visible. Only the deletion that follows may take it away.
            d.hide();
            if (borrada) {
                visibleBajoLaOtra = marco->isVisible();
                // Released here, while its parent window still exists, so that the dialog is not
                // deleted a second time together with it.
                dialogo.reset();
            }
            return int(QDialog::Rejected);
        };
        w->proVentanaModalMostrar(core::VentanaAcerca);
        QVERIFY(visibleDebajo);
        QVERIFY(visibleBajoLaOtra);
        // Checked at once and without waiting, since the frame has to go with the window and not
        // with a later activation.
        QVERIFY(marco->isHidden());
    }

    void f1DelInformeAtenuaYAbreLaAyuda()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        engine::proReporteMostrar(30, false, w);
        QWidget *informe = nullptr;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == "APLwSysRep" && t->isVisible())
                informe = t;
        QVERIFY(informe);
        // Starts at a value no window can have, so the check fails if the help never opens.
        double opacidad = -1;
        plataforma().alEjecutar = [&](QDialog &) {
            opacidad = informe->windowOpacity();
            return int(QDialog::Rejected);
        };
        QTest::keyClick(informe, Qt::Key_F1);
        QCOMPARE(plataforma().dialogos, QStringList{"ZUVwAyudas"});
        // The report is dimmed to 100 of 255, about 0.39, while the help is open. The margin
        // allows for rounding, and the next check wants full opacity back.
        QVERIFY(qAbs(opacidad - 100.0 / 255.0) < 0.01);
        QCOMPARE(informe->windowOpacity(), 1.0);
    }

    // Signed in with no patient shown, the toolbar offers only "Nuevo
    // paciente", exactly as after the reset that a deleted patient leads to.
    void inicioSinPacienteComoTrasReiniciar()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        QVERIFY(data::sesion().ZUVGLvPacienteNoHistoria.isEmpty());
        QCOMPARE(qobject_cast<QLineEdit *>(hijo(w, "ModuloPAC_PacienteNombre"))->text(),
                 QString("PACIENTE"));
        const QStringList alIniciar = barraPaciente(w);
        QCOMPARE(alIniciar, (QStringList{"Nuevo paciente:si", "Eliminar:no", "Imprimir:no",
                                         "Guardar:no", "Cancelar:no"}));

        mainwindow::PacienteActual *paciente = w->componentes()->paciente();
        paciente->proAPP_proPacienteABRIR("H1", "María Ruiz Gómez");
        QCOMPARE(data::sesion().ZUVGLvPacienteNoHistoria, QString("H1"));
        // Opening a patient must change the toolbar; otherwise the comparison after the reset
        // would hold without proving anything.
        QVERIFY(barraPaciente(w) != alIniciar);
        paciente->proAPP_proPacienteLIMPIAR();
        QCOMPARE(barraPaciente(w), alIniciar);
    }

    void solicitudRechazadaConCambiosSinGuardar()
    {
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        mainwindow::SolicitudesUdp *udp = w->componentes()->solicitudes();
        udp->cerrar();
        // Port 0 lets the system pick a free port, so the test does not clash with another program
        // listening on the same machine. The earlier listening is closed first.
        QVERIFY(udp->escuchar(QHostAddress::LocalHost, 0));
        // The spy has to exist before the datagram is sent, or the signal could be missed.
        QSignalSpy pedidos(udp, &mainwindow::SolicitudesUdp::abrirPaciente);
        // Unsaved changes are what makes the main window refuse the request.
        core::moduloPacientes().proPAC_FormDatos_Cambios(true);
        plataforma().mensajes.clear();

        QUdpSocket emisor;
        // A request is the key, a "¶" and the patient's name, sent as Windows-1252 text.
        emisor.writeDatagram(
            data::Texto::a1252(
                QString::fromLatin1(mainwindow::SolicitudesUdp::kClavePredeterminada) +
                QChar(0x00B6) + "María Ruiz Gómez"),
            QHostAddress::LocalHost, udp->puertoLocal());
        QVERIFY(pedidos.wait(30000));
        // Served once the socket's handler has returned.
        QTRY_COMPARE(plataforma().textos(),
                     QStringList{mainwindow::PacienteActual::textoSolicitudRechazada()});
        // A refusal leaves things as they were: no patient is opened and the changes still count
        // as unsaved.
        QVERIFY(data::sesion().ZUVGLvPacienteNombre.isEmpty());
        QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());
    }
    // "Preferencias" from the main window: a signature chosen and stored is
    // the file the stored-entry view finds for this author; the documents
    // choice reaches the template menus only at the next loading.
    void preferenciasDesdeElMenu()
    {
        const QString datos = m_clinica->programa() + "ZUV Datos/";
        QVERIFY(QDir().mkpath(datos));
        // The data folder and the structure are stored before the sign-in, because the session
        // loads its folders and its menu text at that moment.
        QVERIFY(m_clinica->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?", {datos}));
        QVERIFY(m_clinica->ejecutar(
            "INSERT INTO EstructuraDocumentos (Documento, Titulo, Activo) VALUES (?, ?, ?)",
            {"HC", "Evolución", true}));
        mainwindow::APLwAPP *w = firmar();
        QVERIFY(w);
        const data::Sesion &s = data::sesion();
        // A copy of the text, while s refers to the live session. The comparison after the dialog
        // therefore shows whether the stored choice touched the menu.
        const QString menu = s.ZUVGLvPlantillasMenu;
        // The menu text is the title and then the document's code, each closed by a "¶".
        QCOMPARE(menu, QString("Evolución¶HC¶"));
        const QString elegida = m_clinica->programa() + "firma.png";
        QImage firma(40, 20, QImage::Format_RGB32);
        firma.fill(Qt::darkGreen);
        QVERIFY(firma.save(elegida));
        // Queued as the answer to the file chooser that the signature's search button opens inside
        // the hook.
        plataforma().archivos.enqueue(elegida);
        // Works the options window as a user would: picks the image, fills in the signature's
        // text, unticks the first document and accepts. Any other dialog is cancelled.
        plataforma().alEjecutar = [](QDialog &d) {
            auto *opciones = qobject_cast<admin::APLwOpciones *>(&d);
            if (!opciones)
                return int(QDialog::Rejected);
            opciones->Form_Activate();
            opciones->BotonFirmaBuscar_Click();
            control<QLineEdit>(*opciones, "ItemText", 1)->setText("Dra. Ana");
            control<QTreeWidget>(*opciones, "ListView1")
                ->topLevelItem(0)
                ->setCheckState(0, Qt::Unchecked);
            control<QLineEdit>(*opciones, "ItemList", 1)->setText("Específicos");
            opciones->BotonAceptar_Click();
            // The window's own result is passed on, so the program goes on as it would after a
            // real "Aceptar".
            return opciones->result();
        };
        qobject_cast<QAbstractButton *>(hijo(w, "FormMenuBTN_Preferencias"))->click();
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(s.ZUVGLvPrefFirmaImagen.endsWith("/KXD_FirmaE_Ana Pérez.res"));
        QFile guardada(s.ZUVGLvPrefFirmaImagen);
        QFile original(elegida);
        QVERIFY(guardada.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        // The picture is stored under another name and ending, but its bytes must be those of the
        // chosen file.
        QCOMPARE(guardada.readAll(), original.readAll());
        // The documents library works out the path from the folder and the author's name alone,
        // and must arrive at the file the options window wrote.
        QCOMPARE(documents::entrada::rutaFirma(s.ZUVGLvCarpetaReferencias, "Ana Pérez", 1),
                 s.ZUVGLvPrefFirmaImagen);
        QCOMPARE(s.ZUVGLvPlantillasMenu, menu);
        // Loading the session data again applies the choice: the only document was unticked, so
        // the menu text becomes empty.
        QVERIFY(core::funBD_Datos("Ana Pérez"));
        QCOMPARE(data::sesion().ZUVGLvPlantillasMenu, QString());
    }
};

QTEST_MAIN(TstCableado)
#include "tst_cableado.moc"
