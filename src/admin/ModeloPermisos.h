#pragma once

#include "ui/Colores.h"

#include <QString>
#include <QStringList>

#include <array>

namespace admin
{

// The users window's permission grid without the grid: ten areas, five rights
// each, the cells' states, the presets, the clicks and the conversion from and
// to the ten stored permission texts. The "TODOS" entry of the Gestionar list
// lives here too, since a save needs it.
class ModeloPermisos
{
public:
    static constexpr int kFilas = 10;
    static constexpr int kDerechos = 5; // Acceso, Crear, Editar, Eliminar, Imprimir

    enum class Celda { Ninguna, Concedida, NoConcedida, NoDisponible };

    // The area of row `fila` (1..10): its label, which rights apply to it
    // ("1¶1¶0¶0¶1", one flag per right) and its column of `Usuarios`.
    struct Area {
        const char *etiqueta;
        const char *mascara;
        const char *columna;
    };
    static const Area &area(int fila);
    static QString etiqueta(int fila);
    static QString mascara(int fila);
    static QString columna(int fila);
    static QStringList columnas();
    // Right `derecho` (1..5) applies to the area of row `fila`.
    static bool aplica(int fila, int derecho);
    // The colour of a row's label: dark while Acceso is granted, grey otherwise.
    static constexpr ui::ColorVB kEtiquetaConAcceso = ui::paleta::kGrisPizarra;
    static constexpr ui::ColorVB kEtiquetaSinAcceso = ui::paleta::kPlata;

    ModeloPermisos();

    Celda celda(int fila, int derecho) const;
    bool concedida(int fila, int derecho) const { return celda(fila, derecho) == Celda::Concedida; }
    ui::ColorVB colorEtiqueta(int fila) const;

    // Every row without Acceso, its rights not available ("Ninguno").
    void limpiar();
    // "Todos", "Ninguno", or any other text: the preset of a new account.
    void predefinir(const QString &predefinido);
    // A click on the cell of right `derecho`: Acceso switches the row on or
    // off (its applicable rights become not granted, or not available); a
    // right switches between granted and not granted; other cells stay.
    void clic(int fila, int derecho);

    // Shows an account's ten texts (row order); a flag grants as the rest of
    // the program reads it (TRUE, -1, other non-zero numbers). A right shows
    // granted only where it applies and the row has Acceso.
    void cargar(const QStringList &textos);
    // The text of one row for a save: "1" for a granted cell, "0" otherwise.
    QString texto(int fila) const;
    QStringList textos() const;

    // The "TODOS" entry of the Gestionar list: required to save, stored nowhere.
    bool todos() const { return m_todos; }
    void setTodos(bool todos) { m_todos = todos; }

private:
    Celda &en(int fila, int derecho);
    void fijarAcceso(int fila, bool concedido);

    std::array<std::array<Celda, kDerechos>, kFilas> m_celdas{};
    bool m_todos = false;
};

} // namespace admin
