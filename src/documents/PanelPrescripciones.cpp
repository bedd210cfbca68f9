/*
 * Lists an entry's prescriptions in a grid by name and keeps each text in a hidden second column.
 * The same names and texts live in a model list, and each change is made to both, so that grid row
 * n stays item n - 1 of the list. Rows are numbered from 1 towards callers, with 0 returned when
 * nothing was added. Selection changes in the grid are passed on as the panel's own signal, except
 * where they are blocked on purpose.
 */
#include "documents/PanelPrescripciones.h"

#include "data/TextoArchivo.h"

#include "ui/Colores.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QSignalBlocker>

namespace documents
{

namespace
{
constexpr ui::ColorVB kColorFila = ui::paleta::kPlata;
}

PanelPrescripciones::PanelPrescripciones(QWidget *parent) : QWidget(parent)
{
    setObjectName("PanelPrescripciones");
    PanelPrescripcionesCANT = new QLabel("0", this);
    PanelPrescripcionesCANT->setObjectName("PanelPrescripcionesCANT");
    ui::Twips::colocar(PanelPrescripcionesCANT, 0, 0, 3600, 300);

    PanelPrescripcionesLST = new ui::Rejilla(this);
    PanelPrescripcionesLST->setObjectName("PanelPrescripcionesLST");
    PanelPrescripcionesLST->setImagenes(ui::Iconos::lista("ico32x32"));
    PanelPrescripcionesLST->agregarColumna("Nombre");
    PanelPrescripcionesLST->agregarColumna("Prescripcion");
    // The grid's own calls count columns from 1, so this hides the text and the name takes the
    // spare width.
    PanelPrescripcionesLST->setColumnaVisible(2, false);
    PanelPrescripcionesLST->setColumnaEstirada(1);
    ui::Twips::colocar(PanelPrescripcionesLST, 0, 300, 3600, 2700);
    connect(PanelPrescripcionesLST, &ui::Rejilla::seleccionCambiada, this,
            [this](int fila, int) { Q_EMIT seleccionCambiada(fila); });
    resize(ui::Twips::aPixeles(3600), ui::Twips::aPixeles(3000));
}

// The grid is not refilled from the new list, so both should hold the same rows when it is set, or
// both be empty. Null returns to the panel's own list.
void PanelPrescripciones::setModelo(QVector<PrescripcionModelo> *lista)
{
    m_lista = lista ? lista : &m_propia;
}

// Returns the new row, or 0 with a message and nothing changed once the list already holds kMaximo
// items.
int PanelPrescripciones::agregar(const QString &nombre, const QString &texto)
{
    const int n = m_lista->size() + 1;
    if (n > kMaximo) {
        // The name is put in last, so a "%1" typed inside it is not taken for a placeholder.
        ui::Mensajes::informar(window(),
                               QString("Una atención admite hasta %1 prescripciones; no se "
                                       "agregó \"%2\".")
                                   .arg(kMaximo)
                                   .arg(data::Texto::recortado(nombre, data::Texto::kCitaNombre)),
                               ui::IconoMensaje::Exclamacion);
        return 0;
    }
    m_lista->append({nombre, texto});
    const int icono = PanelPrescripcionesLST->imagenes().indice("icoPre") - 1;
    PanelPrescripcionesLST->setCelda(n, 1, nombre, ui::Rejilla::UnaLineaCentrada, icono,
                                     ui::vbColor(kColorFila));
    PanelPrescripcionesLST->setCelda(n, 2, texto);
    PanelPrescripcionesCANT->setText(QString::number(n));
    return n;
}

// A row outside the list is ignored without a message, as in renombrar() and quitar().
void PanelPrescripciones::reemplazarTexto(int fila, const QString &texto)
{
    if (fila < 1 || fila > m_lista->size())
        return;
    (*m_lista)[fila - 1].texto = texto;
    PanelPrescripcionesLST->setCelda(fila, 2, texto);
}

void PanelPrescripciones::renombrar(int fila, const QString &nombre)
{
    if (fila < 1 || fila > m_lista->size())
        return;
    (*m_lista)[fila - 1].nombre = nombre;
    PanelPrescripcionesLST->setCelda(fila, 1, nombre);
}

void PanelPrescripciones::quitar(int fila)
{
    if (fila < 1 || fila > m_lista->size())
        return;
    m_lista->removeAt(fila - 1);
    {
        // Removing a row can move the selection; the block keeps that from reaching listeners, so
        // a caller that cares asks filaSeleccionada() afterwards. removeRow() counts from 0,
        // unlike setCelda().
        const QSignalBlocker bloqueo(PanelPrescripcionesLST);
        PanelPrescripcionesLST->removeRow(fila - 1);
    }
    PanelPrescripcionesCANT->setText(QString::number(m_lista->size()));
}

// Empties the list in use, the caller's if one was set. It goes before the rows because signals
// are not blocked here, and a listener called meanwhile finds no items left.
void PanelPrescripciones::vaciar()
{
    m_lista->clear();
    PanelPrescripcionesLST->setRowCount(0);
    PanelPrescripcionesCANT->setText("0");
}

// The grid gets what remains under the 300 twip title with 120 left free below: a height of 3000
// gives it 2580. `alto` must therefore exceed 420.
void PanelPrescripciones::colocar(int izquierda, int arriba, int alto)
{
    ui::Twips::colocar(this, izquierda, arriba, 3600, alto);
    ui::Twips::colocar(PanelPrescripcionesLST, 0, 300, 3600, alto - 300 - 120);
}

int PanelPrescripciones::filaSeleccionada() const
{
    return PanelPrescripcionesLST->filaSeleccionada();
}

void PanelPrescripciones::setFilaSeleccionada(int fila)
{
    PanelPrescripcionesLST->setFilaSeleccionada(fila);
}

// Selects a row without announcing it, for a caller that already knows of the change;
// setFilaSeleccionada() leaves the grid's signals on.
void PanelPrescripciones::marcar(int fila)
{
    if (PanelPrescripcionesLST->filaSeleccionada() != fila) {
        const QSignalBlocker bloqueo(PanelPrescripcionesLST);
        PanelPrescripcionesLST->setFilaSeleccionada(fila);
    }
}

void PanelPrescripciones::limpiarSeleccion()
{
    PanelPrescripcionesLST->limpiarSeleccion();
}

void PanelPrescripciones::manoEnLista()
{
    ui::Iconos::manoEn(PanelPrescripcionesLST);
}

} // namespace documents
