#pragma once

#include "core/Servicios.h"
#include "ui/Colores.h"

#include <QColor>
#include <QFrame>
#include <QString>
#include <QVector>

class QPushButton;
class QScrollArea;

namespace mainwindow
{

// What the main window offers the openers of its drop-downs: the code of the
// one that is open (0 = none) and the routine that closes it.
class Desplegables
{
public:
    virtual ~Desplegables() = default;
    virtual int ZUVLCvVisibleMenuLista() const = 0;
    virtual void fijarVisibleMenuLista(int codigo) = 0;
    // Closes whichever drop-down the code names, then sets the code to 0.
    virtual void proAPP_proMenuListaCERRAR() = 0;

    // The callers' shorthand: close only when something is open.
    void cerrarAbierto()
    {
        if (ZUVLCvVisibleMenuLista() != 0)
            proAPP_proMenuListaCERRAR();
    }
};

// Gives a flat button its back, text and hover colours.
void aspectoBoton(QPushButton *boton, ui::ColorVB fondo, ui::ColorVB texto,
                  ui::ColorVB textoEncima);
// Places `menu` (a child of the main window) with its top-left corner under
// the bottom-left corner of `boton`.
void ponerBajo(QWidget *menu, QWidget *boton);

// The document-template menu `FormMenuDOCS`: one item per offered template,
// built once from ZUVGLvPlantillasMenu; choosing one starts a new entry. Any
// number of items fit: when the menu would run past the bottom of the window
// it takes what is left and its items scroll.
class MenuPlantillas : public QFrame
{
    Q_OBJECT
public:
    struct Item {
        QString titulo;
        QString tag; // structure code, "¶", default template (maybe empty)
    };
    // Triples title¶structure¶template joined by "¶"; an incomplete last
    // triple is ignored.
    static QVector<Item> items(const QString &lista);

    MenuPlantillas(Desplegables *desplegables, QWidget *parent = nullptr);

    // Builds the items from the session's list when the account may create
    // documents; otherwise the menu stays empty.
    void proConstruir();
    int cantidad() const { return m_items.size(); }
    QPushButton *item(int n) const { return m_items.value(n); }
    QScrollArea *desplazable() const { return m_desplazable; }
    // Height with every item showing.
    int altoNatural() const;
    // Caps the height to the room between the menu's top and the bottom of
    // its window (the natural height when it fits).
    void ajustarAlto();

    // An item chosen: a new record-entry window for its structure and template.
    void proItemClick(int n);
    // What item `n` starts the record-entry window with for the current patient.
    core::ParametrosEditor parametrosItem(int n) const;

private:
    Desplegables *m_desplegables;
    QScrollArea *m_desplazable;
    QWidget *m_contenido;
    QVector<QPushButton *> m_items;
};

// The print menu `FormMenuImprimir`, opened from the patient toolbar (code 6)
// or the documents toolbar (code 7); the open code decides what is printed.
class MenuImprimir : public QFrame
{
    Q_OBJECT
public:
    MenuImprimir(Desplegables *desplegables, QWidget *parent = nullptr);
    QPushButton *opcion(int k) const { return m_opciones.value(k - 1); }
    // Option 1 preview, 2 choose a printer, 3 current printer.
    void proOpcionClick(int k);

private:
    Desplegables *m_desplegables;
    QVector<QPushButton *> m_opciones;
};

// True when the account may start a new clinical document: the create right,
// or on a backup copy the create right held before the copy was opened.
bool puedeCrearDocumentos();

} // namespace mainwindow
