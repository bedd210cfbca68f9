/*
 * Keeps the one process-wide set of start-up hooks and the methods that call through it. A sign-in
 * step hands over to its hook when one is installed and otherwise does a reduced version itself.
 * The built-in steps meet in data::sesion(): interfaz() shows the name that cargarDatos() stored
 * there, so the data has to be loaded first.
 */
#include "core/ArranqueHooks.h"

#include "data/Sesion.h"

#include <QDate>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace core
{

Arranque &arranque()
{
    static Arranque a;
    return a;
}

QWidget *Arranque::ventanaPrincipal() const
{
    if (crearVentanaPrincipal)
        return crearVentanaPrincipal();
    auto *ventana = new QWidget;
    ventana->setObjectName("APLwAPP");
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWindowTitle("Clinara");
    auto *etiqueta = new QLabel(ventana);
    // interfaz() finds the label by this name, so both strings must stay equal.
    etiqueta->setObjectName("APLwAPP_Usuario");
    auto *capa = new QVBoxLayout(ventana);
    capa->addWidget(etiqueta);
    ventana->resize(640, 400);
    return ventana;
}

bool Arranque::cargarDatos(const QString &nombre) const
{
    if (funBD_Datos)
        return funBD_Datos(nombre);
    data::sesion().ZUVGLvUsuarioNombre = nombre;
    data::sesion().ZUVGLvSesionFecha = QDate::currentDate();
    return true;
}

void Arranque::restricciones(bool respaldo) const
{
    if (proIniciar_Restricciones) {
        proIniciar_Restricciones(respaldo);
        return;
    }
    if (respaldo)
        data::sesion().ZUVGLvSesionModo = 1;
}

bool Arranque::interfaz(QWidget *ventana) const
{
    if (proIniciar_Interfaz)
        return proIniciar_Interfaz(ventana);
    if (auto *etiqueta = ventana ? ventana->findChild<QLabel *>("APLwAPP_Usuario") : nullptr)
        etiqueta->setText(QString("Sesión iniciada: %1").arg(data::sesion().ZUVGLvUsuarioNombre));
    return true;
}

void Arranque::abrirPacienteSolicitado()
{
    if (pacienteSolicitado.isEmpty() || !abrirPaciente)
        return;
    // Copied and cleared before the call, so a hook that re-enters here finds nothing pending.
    const QString nombre = pacienteSolicitado;
    pacienteSolicitado.clear();
    abrirPaciente(nombre);
}

} // namespace core
