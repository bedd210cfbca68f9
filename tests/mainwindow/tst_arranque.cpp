/*
 * Runs the start-up from sign-in to main window against a fresh test clinic for each test. init()
 * resets the session and the start-up hooks, builds the clinic with one user and then installs the
 * real loader and main window. Each test opens the sign-in window, signs in through SesionPrueba
 * and waits for the outcome in the event loop. One test follows the road to the end and reads the
 * session it filled; the other removes the options and expects the sign-in window to report the
 * failure.
 */
#include "core/ArranqueHooks.h"
#include "core/ArranqueTrabajo.h"
#include "core/SesionPrueba.h"
#include "core/ZUVwIniciarSesion.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/ArranqueVentana.h"

#include <QtTest>

// The whole start-up road with the real loader and main window: the sign-in
// window hands over to funBD_Datos, the interface preparation and APLwAPP.
class TstArranque : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QStringList m_mensajes;

    // Message boxes are collected in m_mensajes and ending the program does nothing, so neither
    // can stop the test run. The window deletes itself on close, which is why the callers hold it
    // in a QPointer.
    ZUVwIniciarSesion *iniciar()
    {
        auto *w = new ZUVwIniciarSesion;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->mostrarMensaje = [this](QMessageBox::Icon, const QString &t) { m_mensajes << t; };
        w->terminarPrograma = [] {};
        w->iniciar(QString());
        return w;
    }

    // Returns null while no main window exists, so callers test the pointer before its visibility.
    static APLwAPP *ventanaPrincipal()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<APLwAPP *>(w))
                return v;
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        m_mensajes.clear();
        data::reiniciarSesion();
        // Hooks left by the previous test are dropped before the real ones are installed below.
        core::arranque() = core::Arranque();
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->agregarUsuario("Ana Pérez", "CLAVE"));
        // Only the computer holding the SQLite file is the main PC; with a
        // server store the data folder is the one the options name.
        if (ClinicaPrueba::enPostgresql())
            QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(),
                                       "UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                                       {m_clinica->programa() + "ZUV Datos/"})
                        .ok);
        core::instalarArranqueTrabajo();
        instalarVentanaPrincipal();
    }
    void cleanup()
    {
        // The windows go before the clinic whose data they were opened on.
        for (QWidget *w : QApplication::topLevelWidgets())
            delete w;
        m_clinica.reset();
    }

    void firmaYMuestraLaVentanaPrincipal()
    {
        QPointer<ZUVwIniciarSesion> w = iniciar();
        // The stored password is "CLAVE"; typed in lower case between blanks it must still sign
        // in.
        SesionPrueba::entrar(w, "Ana Pérez", " clave ");
        QTRY_VERIFY(ventanaPrincipal() && ventanaPrincipal()->isVisible());
        // Either outcome counts, since a closed window may already have been deleted.
        QTRY_VERIFY(w.isNull() || !w->isVisible());
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvUsuarioNombre, QString("Ana Pérez"));
        QCOMPARE(s.ZUVGLvSesionModo, 0);
        QCOMPARE(s.ZUVGLvEquipoPrincipal, !ClinicaPrueba::enPostgresql());
        QVERIFY(s.ZUVGLvCarpetaArchivo.endsWith("ZUV Datos/Archivo/"));
        QVERIFY(QFileInfo(s.ZUVGLvCarpetaPlantillas).isDir());
        // The two rights must differ, so a loader granting everything or nothing fails here.
        QVERIFY(s.ZUVGLvPermisoPacientesAcceso);
        QVERIFY(!s.ZUVGLvPermisoProfesionalesAcceso);
    }

    void sinOpcionesNoEntra()
    {
        QVERIFY(data::Bd::ejecutar(m_clinica->cadenaDatos(), "DELETE FROM OpcionesKX").ok);
        QPointer<ZUVwIniciarSesion> w = iniciar();
        SesionPrueba::entrar(w, "Ana Pérez", "CLAVE");
        QTRY_VERIFY(
            w && w->estado().startsWith("¡Oh oh! algo al iniciar sesión no está funcinando bien"));
        // A main window may have been created by then, but it must not be showing.
        QVERIFY(!ventanaPrincipal() || !ventanaPrincipal()->isVisible());
        QFile log(m_clinica->programa() + "SE.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("|funBD_Datos|"));
    }
};

QTEST_MAIN(TstArranque)
#include "tst_arranque.moc"
