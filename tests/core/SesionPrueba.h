#pragma once

#include "core/ArranqueHooks.h"
#include "core/ZUVwIniciarSesion.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <vector>

// A clinic with the accounts of the sign-in tests ("Administrador"; "Ana Pérez"
// with access and password "CLAVE"; "Beto" without access; "Carla" inactive
// with a NULL password) and sign-in windows whose messages, status texts, end
// of program and hooks are recorded instead of shown.
class SesionPrueba
{
public:
    // Builds the clinic once; `reiniciar()` brings it back before each test, as
    // hashing the passwords again for every test would be slow.
    SesionPrueba()
    {
        ok = clinica.valida() && clinica.agregarUsuario("Ana Pérez", "CLAVE") &&
             clinica.agregarUsuario("Beto", "BETO1", /*accesoKX=*/false) &&
             ejecutar("INSERT INTO Usuarios (Nombre, Activo, AccesoKX) VALUES (?, ?, ?)",
                      {"Carla", false, true});
        ok = ok && clinica.guardarCopia();
    }
    ~SesionPrueba()
    {
        limpiar();
        core::arranque() = core::Arranque();
        data::reiniciarSesion();
    }

    void reiniciar()
    {
        limpiar();
        clinica.restaurarCopia();
        for (const char *archivo : {"IS.zuvis", "AR.zuvis"})
            QFile::remove(clinica.usuario() + archivo);
        QFile::remove(clinica.programa() + "SE.log");
        cargaCorrecta = true;
        terminado = false;
        mensajes.clear();
        iconos.clear();
        estados.clear();
        cargadas.clear();
        restricciones.clear();
        pacientes.clear();

        data::reiniciarSesion();
        core::arranque() = core::Arranque();
        core::Arranque &a = core::arranque();
        a.crearVentanaPrincipal = [this]() {
            auto *w = new QWidget;
            w->setObjectName("APLwAPP");
            principales << w;
            return w;
        };
        a.funBD_Datos = [this](const QString &nombre) {
            cargadas << nombre;
            data::sesion().ZUVGLvUsuarioNombre = nombre;
            return cargaCorrecta;
        };
        a.proIniciar_Restricciones = [this](bool respaldo) {
            restricciones << respaldo;
            if (respaldo)
                data::sesion().ZUVGLvSesionModo = 1;
        };
        a.abrirPaciente = [this](const QString &paciente) { pacientes << paciente; };
    }

    void limpiar()
    {
        ventanas.clear();
        for (const QPointer<QWidget> &w : principales)
            delete w.data();
        principales.clear();
    }

    bool ejecutar(const QString &sql, const QVariantList &valores)
    {
        return data::Bd::ejecutar(clinica.cadenaDatos(), sql, valores).ok;
    }

    // A new window, not started yet.
    ZUVwIniciarSesion *nueva()
    {
        ventanas.push_back(std::make_unique<ZUVwIniciarSesion>());
        ZUVwIniciarSesion *w = ventanas.back().get();
        w->mostrarMensaje = [this](QMessageBox::Icon icono, const QString &texto) {
            iconos << icono;
            mensajes << texto;
        };
        w->terminarPrograma = [this]() { terminado = true; };
        QObject::connect(w, &ZUVwIniciarSesion::estadoCambiado,
                         [this](const QString &t) { estados << t; });
        return w;
    }

    ZUVwIniciarSesion *iniciar(const QString &lineaComando = QString())
    {
        ZUVwIniciarSesion *w = nueva();
        w->iniciar(lineaComando);
        return w;
    }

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

    bool principalVisible() const
    {
        return !principales.isEmpty() && principales.last() && principales.last()->isVisible();
    }

    ClinicaPrueba clinica;
    bool ok = false;
    bool cargaCorrecta = true;
    bool terminado = false;
    QStringList mensajes;
    QList<QMessageBox::Icon> iconos;
    QStringList estados;
    QStringList cargadas;
    QList<bool> restricciones;
    QStringList pacientes;
    QList<QPointer<QWidget>> principales;
    std::vector<std::unique_ptr<ZUVwIniciarSesion>> ventanas;
};
