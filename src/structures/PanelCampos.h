#pragma once

#include "structures/Campo.h"

#include <QFrame>
#include <QString>
#include <QVector>

class QTableView;

namespace ui
{
class BotonPlano;
} // namespace ui

namespace structures
{

class AnfitrionDiseno;
class ModeloCampos;
class PaginaDiseno;

// What the page shows of each field as a default, by the field name in its
// title, in title index order (a name the page shows twice comes twice).
struct ValorPagina {
    QString campo;
    QString valor;
    bool operator==(const ValorPagina &otro) const
    {
        return campo == otro.campo && valor == otro.valor;
    }
};
QVector<ValorPagina> valoresPagina(const PaginaDiseno &pagina);
// Writes those values into the grid's default column (`DatosPREDET`) of
// `filas`, each into the first row of that exact name, later ones over
// earlier ones. Rows no value names keep their default.
void ponerPredeterminados(const QVector<ValorPagina> &valores, QVector<CampoRegistro> &filas);
// Copies what the page shows of each field into the grid's default column,
// as ponerPredeterminados() does.
void proPanelCampos_LeerPagina(const PaginaDiseno &pagina, ModeloCampos &campos);
// Marks the open structure changed unless it is so already or none is open.
void marcarCambiosEstructura(AnfitrionDiseno &anfitrion);

// The fields panel `PanelCamposFRM`: the fields grid shown by title, with
// "Subir", "Bajar" and "Eliminar". Choosing a row selects its field on the
// page; moving and deleting act on the grid and mark the structure changed.
class PanelCampos : public QFrame
{
    Q_OBJECT

public:
    PanelCampos(AnfitrionDiseno &anfitrion, PaginaDiseno &pagina, QWidget *padre = nullptr);

    QTableView *PanelCamposLST() const { return m_lista; }
    // The list's selected row, 0 when none.
    int filaSeleccionada() const;
    // Follows the page: selects `fila` (0 clears) without acting back on it.
    void seleccionarFila(int fila);
    // A row chosen by the user (the list's selection change).
    void elegirFila(int fila);
    // "Subir" (1), "Bajar" (2), "Eliminar" (3).
    void pulsarBoton(int indice);
    void proPanelCampos_Eliminar(int indice, const QString &objeto, int fila);
    void deshabilitarBotones();

Q_SIGNALS:
    // A double-click asks for the field-configuration panel.
    void configuracionPedida();

protected:
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mover(int destino);
    void marcarCambios();

    AnfitrionDiseno &m_anfitrion;
    PaginaDiseno &m_pagina;
    QTableView *m_lista = nullptr;
    ui::BotonPlano *m_botones[3] = {};
    bool m_siguiendo = false; // the list follows the page: no handling of its own
    bool m_eligiendo = false; // a row is being chosen
};

} // namespace structures
