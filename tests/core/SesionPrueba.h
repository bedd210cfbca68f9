#pragma once

#include "core/ZUVwIniciarSesion.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

// A clinic with the accounts of the sign-in tests ("Administrador"; "Ana Pérez"
// with access and password "CLAVE"; "Beto" without access; "Carla" inactive
// with a NULL password) on the program's own wiring: a sign-in loads the
// account with the real loader and shows the real main window. Only the
// outside world is the test's: messages, the backup file dialog and the end
// of the program go to the clinic's PlataformaPrueba.
class SesionPrueba
{
public:
    // Builds the clinic once; `reiniciar()` brings it back before each test, as
    // hashing the passwords again for every test would be slow.
    SesionPrueba()
    {
        ok = clinica.valida() && clinica.plataforma() &&
             clinica.agregarUsuario("Ana Pérez", "CLAVE") &&
             clinica.agregarUsuario("Beto", "BETO1", /*accesoKX=*/false) &&
             ejecutar("INSERT INTO Usuarios (Nombre, Activo, AccesoKX) VALUES (?, ?, ?)",
                      {"Carla", false, true});
        ok = ok && clinica.guardarCopia();
        if (ok)
            m_alEjecutar = plataforma().alEjecutar;
    }
    ~SesionPrueba()
    {
        limpiar();
        data::reiniciarSesion();
    }

    QString almacen() const { return clinica.programa() + "ZUV Datos.mdb"; }
    PlataformaPrueba &plataforma() const { return *clinica.plataforma(); }

    void reiniciar()
    {
        limpiar();
        clinica.restaurarCopia();
        for (const char *archivo : {"IS.zuvis", "AR.zuvis"})
            QFile::remove(clinica.usuario() + archivo);
        QFile::remove(clinica.programa() + "SE.log");
        estados.clear();
        cargadas.clear();

        PlataformaPrueba &p = plataforma();
        p.mensajes.clear();
        p.respuestas.clear();
        p.dialogos.clear();
        p.archivos.clear();
        p.terminaciones.clear();
        p.alEjecutar = m_alEjecutar;
        data::reiniciarSesion();
    }

    // Sign-in windows and main windows of the last test go away, the sign-in
    // a session's end opened too.
    void limpiar()
    {
        ventanas.clear();
        QList<QPointer<QWidget>> principales;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "APLwAPP" || w->objectName() == "ZUVwIniciarSesion")
                principales << w;
        for (const QPointer<QWidget> &w : principales)
            delete w.data();
    }

    bool ejecutar(const QString &sql, const QVariantList &valores)
    {
        return data::Bd::ejecutar(clinica.cadenaDatos(), sql, valores).ok;
    }

    // A column of the account's row in the clinic's store.
    QVariant guardado(const QString &cuenta, const QString &columna) const
    {
        return data::Bd::consultar(clinica.cadenaDatos(),
                                   "SELECT " + columna + " FROM Usuarios WHERE Nombre = ?",
                                   {cuenta})
            .valor(0, columna);
    }

    // A new window, not started yet.
    core::ZUVwIniciarSesion *nueva()
    {
        ventanas.push_back(std::make_unique<core::ZUVwIniciarSesion>());
        core::ZUVwIniciarSesion *w = ventanas.back().get();
        QObject::connect(w, &core::ZUVwIniciarSesion::estadoCambiado, [this](const QString &t) {
            estados << t;
            // The end of the loading road: the account the real loader loaded.
            if (t == "Ahora sí, bienvenido a Clinara :D")
                cargadas << data::sesion().ZUVGLvUsuarioNombre;
        });
        return w;
    }

    core::ZUVwIniciarSesion *iniciar(const QString &lineaComando = QString())
    {
        core::ZUVwIniciarSesion *w = nueva();
        w->iniciar(lineaComando);
        return w;
    }

    // What the outside world saw.
    QStringList mensajes() const { return plataforma().textos(); }
    QList<ui::IconoMensaje> iconos() const
    {
        QList<ui::IconoMensaje> r;
        for (const PlataformaPrueba::MensajeVisto &m : plataforma().mensajes)
            r << m.mensaje.icono;
        return r;
    }
    bool terminado() const { return !plataforma().terminaciones.isEmpty(); }

    // Picks `ruta` in the backup file dialog ("" cancels it).
    void elegirRespaldo(QWidget *w, const QString &ruta)
    {
        plataforma().archivos.enqueue(ruta);
        hijo<QPushButton>(w, "mAccesoR_BotonAbrir")->click();
    }

    // Makes the next loads fail for real: the store loses its options row.
    bool romperAlmacen() { return ejecutar("DELETE FROM OpcionesKX", {}); }

    template <typename T> static T *hijo(QWidget *w, const QString &nombre)
    {
        return w->findChild<T *>(nombre);
    }

    static QTableWidget *lista(QWidget *w)
    {
        return hijo<QTableWidget>(w, "mContraseña_Listview1");
    }
    static QStringList filas(QWidget *w)
    {
        QStringList r;
        for (int i = 0; i < lista(w)->rowCount(); ++i)
            r << lista(w)->item(i, 0)->text();
        return r;
    }
    static QString seleccionada(QWidget *w)
    {
        const auto elegidas = lista(w)->selectedItems();
        return elegidas.isEmpty() ? QString() : elegidas.constFirst()->text();
    }
    static bool panelVisible(QWidget *w, const QString &nombre)
    {
        QWidget *p = hijo<QWidget>(w, nombre);
        return p && p->isVisible();
    }

    // Picks the account (when named), types the password and presses "Iniciar sesión".
    static void entrar(QWidget *w, const QString &cuenta, const QString &clave,
                       bool recordarNombre = false, bool recordarClave = false)
    {
        QTableWidget *l = lista(w);
        l->clearSelection();
        for (int i = 0; i < l->rowCount(); ++i) {
            if (l->item(i, 0)->text() == cuenta)
                l->selectRow(i);
        }
        hijo<QLineEdit>(w, "mContraseña_Text1")->setText(clave);
        hijo<QCheckBox>(w, "mContraseña_Check1")->setChecked(recordarNombre);
        hijo<QCheckBox>(w, "mContraseña_Check2")->setChecked(recordarClave);
        hijo<QPushButton>(w, "mContraseña_Command1")->click();
    }

    // The sign-in window the end of a session opened, on screen; null when
    // none is.
    core::ZUVwIniciarSesion *inicioTrasSesion() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *inicio = qobject_cast<core::ZUVwIniciarSesion *>(w);
            bool propia = false;
            for (const auto &v : ventanas)
                propia = propia || v.get() == inicio;
            if (inicio && !propia && inicio->isVisible())
                return inicio;
        }
        return nullptr;
    }

    // The real main window the wiring built, if one is alive.
    static QWidget *principal()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "APLwAPP")
                return w;
        return nullptr;
    }
    // The main window the last sign-in opened, on screen and active as for
    // a person about to use it; null when it did not get there.
    static QWidget *principalActiva()
    {
        QWidget *w = principal();
        if (!w || !QTest::qWaitForWindowExposed(w))
            return nullptr;
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    }
    static bool principalVisible()
    {
        QWidget *w = principal();
        return w && w->isVisible();
    }
    // Main windows built and not yet deleted.
    static int principales()
    {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += w->objectName() == "APLwAPP";
        return n;
    }

    ClinicaPrueba clinica;
    bool ok = false;
    QStringList estados;
    // The accounts whose loading road reached the main window, in order.
    QStringList cargadas;
    std::vector<std::unique_ptr<core::ZUVwIniciarSesion>> ventanas;

private:
    std::function<int(QDialog &)> m_alEjecutar;
};
