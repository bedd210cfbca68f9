#pragma once

#include "ui/Iconos.h"

#include <QTableWidget>

#include <functional>

namespace ui
{

// The grid of the account list, the search list and the document lists: rows
// and columns are numbered from 1, columns also have a key; a cell holds a
// text, DrawText-style format flags, an icon index into the grid's image list
// (0-based, -1 for none) and a text colour.
class Rejilla : public QTableWidget
{
    Q_OBJECT

public:
    // Text-format flags of the cells (the values callers store).
    enum Formato : int {
        DT_CENTER = 0x1, // a cell's own horizontal place, over its column's
        DT_RIGHT = 0x2,
        DT_VCENTER = 0x4,
        DT_SINGLELINE = 0x20,
        DT_WORD_ELLIPSIS = 0x40000,
        UnaLineaCentrada = 262180, // word ellipsis, single line, vertically centred
        VariasLineas = 262144,     // word ellipsis, several lines
    };

    explicit Rejilla(QWidget *parent = nullptr);

    void setImagenes(const ListaImagenes &lista);
    const ListaImagenes &imagenes() const { return m_imagenes; }

    // Adds a column; returns its number (from 1). `ancho` in pixels, -1 for the default.
    int agregarColumna(const QString &clave, const QString &encabezado = QString(),
                       Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter, int icono = -1,
                       int ancho = -1, bool visible = true);
    // Every column goes (and the rows with them), so that a grid's columns
    // can be defined again from the start.
    void quitarColumnas();
    int columna(const QString &clave) const; // 0 when no column has that key
    QString claveColumna(int columna) const;
    int columnas() const { return columnCount(); }
    void setColumnaVisible(int columna, bool visible);
    bool columnaVisible(int columna) const;
    void setAnchoColumna(int columna, int ancho);
    // The column that takes the width left by the others.
    void setColumnaEstirada(int columna);

    void limpiar(); // every row goes; columns stay
    int filas() const { return rowCount(); }
    void setFilas(int filas);
    void setAltoFilas(int pixeles);

    // Sets one cell; a row past the last is added (and the ones before it).
    void setCelda(int fila, int columna, const QString &texto, int formato = 0, int icono = -1,
                  const QColor &color = QColor());
    void setCelda(int fila, const QString &clave, const QString &texto, int formato = 0,
                  int icono = -1, const QColor &color = QColor());
    // A picture of the cell's own, shown when it has no picture of the list
    // (the desktop's icon of a listed file). The cell must exist.
    void setIconoPropio(int fila, int columna, const QIcon &icono);
    QIcon iconoPropio(int fila, int columna) const;
    QString celda(int fila, int columna) const;
    QString celda(int fila, const QString &clave) const;
    QColor colorCelda(int fila, int columna) const;
    int iconoCelda(int fila, int columna) const;
    int formatoCelda(int fila, int columna) const;

    // Stops and resumes drawing while many cells change.
    void setRedibujar(bool redibujar);
    bool redibujar() const { return updatesEnabled(); }

    // The chosen row's background and text, with or without the focus. A
    // grid that sets none shows the palette's highlight.
    void setColoresSeleccion(const QColor &fondo, const QColor &texto);

    // Whether the chosen row is drawn as chosen. A grid whose buttons act on
    // the chosen row only while it holds the focus draws it so only then,
    // so that what looks chosen is what they act on; the choice stays.
    void setEleccionVisible(bool visible);

    int filaSeleccionada() const; // 0 when none
    void setFilaSeleccionada(int fila);
    void limpiarSeleccion();
    // After a move through the list, a stopped one (the changes' question
    // cancelled, its save refused) or the duplicate offer: the row whose
    // "DataKey" is `clave`, the record the window shows, is chosen without a
    // word to the window, once the click is over; none for a record not in
    // the list. What looks chosen is what the window acts on, and a click on
    // another row asks again.
    void volverAFilaDe(const QString &clave);
    // Whether a row of the list, as it is drawn now, has "DataKey" `clave`.
    bool tieneFilaDe(const QString &clave) const;
    // A record shown that the list may not hold (made by another workstation
    // after the list was read, or hidden by the list's search): when no row
    // has `clave`, `releer` reads the list again and shows all of it; then
    // the record's row is chosen as volverAFilaDe() chooses it.
    void mostrarFilaDe(const QString &clave, const std::function<void()> &releer);

Q_SIGNALS:
    void seleccionCambiada(int fila, int columna);
    void dobleClic(int fila, int columna);

protected:
    // The focus alone chooses no row (see the .cpp).
    void focusInEvent(QFocusEvent *evento) override;

private:
    QTableWidgetItem *elemento(int fila, int columna, bool crear);
    const QTableWidgetItem *leer(int fila, int columna) const;

    ListaImagenes m_imagenes;
    QStringList m_claves;
    QVector<Qt::Alignment> m_alineaciones;
    bool m_eleccionVisible = true;
    QColor m_fondoEleccion; // invalid: the palette's
    QColor m_textoEleccion;

    void pintarEleccion();
};

} // namespace ui
