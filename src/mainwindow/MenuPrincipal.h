#pragma once

#include <QFrame>
#include <QString>
#include <QVector>

class QLabel;

namespace ui
{
class BotonPlano;
}

namespace mainwindow
{

// The main menu `FormMenu`, opened by the title bar's menu button: the
// signed-in account's name over one flat button per entry of its table, in
// groups parted by a thin rule. Built once from the table; the window acts on
// `elegida` and enables the entries the account may use.
class MenuPrincipal : public QFrame
{
    Q_OBJECT

public:
    // In the order shown.
    enum Entrada {
        Ayuda,
        Acerca,
        Contrasena,
        Preferencias,
        QuitarInicio,
        DocumentosAdmin,
        DocumentosRecuperar,
        PlantillasPrescripciones,
        FomularioMedico,
        CIE10,
        Entidades,
        Profesionales,
        Usuarios,
        Opciones,
        Informes,
        Respaldo,
        Salir,
    };
    Q_ENUM(Entrada)
    static constexpr int kEntradas = Salir + 1;

    explicit MenuPrincipal(QWidget *parent = nullptr);

    ui::BotonPlano *boton(Entrada entrada) const { return m_botones.at(entrada); }
    // `FormMenuTituloUsuario`.
    QLabel *tituloUsuario() const { return m_usuario; }

    // The entry whose button bears `nombre` ("FormMenuBTN_Usuarios"); -1 for
    // a name that is no entry of the menu.
    static int entrada(const QString &nombre);
    // The window code (launcher) an entry opens; 0 for the entries that do
    // something else first or instead.
    static int codigoVentana(Entrada entrada);

Q_SIGNALS:
    void elegida(mainwindow::MenuPrincipal::Entrada entrada);

private:
    QLabel *m_usuario = nullptr;
    QVector<ui::BotonPlano *> m_botones;
};

} // namespace mainwindow
