#pragma once

#include <QString>
#include <QVector>

namespace data
{
struct ErrorBd;
}

namespace editor
{

// A saved prescription text as the Add pop-up offers it.
struct TextoGuardado {
    QString nombre;
    QString texto;
    bool propio = false; // the account's own; a shared text has no owner
};

// One call the entry gets when the arranged texts are added: a new
// prescription, or (with `reemplazar`) the text of the selected one.
struct InsercionPrescripcion {
    QString nombre;
    QString texto;
    bool reemplazar = false;
};

// The list of saved texts the user ticks from: which rows the search keeps
// and which are ticked. Rows are numbered from 1, in the order read.
class SeleccionPrescripciones
{
public:
    // The account's own texts by name, then the shared ones by name; the
    // account is the one bound value.
    static QString sqlTextos();

    // Reads the texts of `usuario` and the shared ones; on a failure the
    // list is left empty and `error` tells why.
    bool leer(const QString &cadena, const QString &usuario, data::ErrorBd *error);
    void cargar(const QVector<TextoGuardado> &textos);
    void vaciar() { cargar({}); }

    int filas() const { return int(m_textos.size()); }
    const TextoGuardado &texto(int fila) const { return m_textos.at(fila - 1); }
    bool visible(int fila) const { return m_visibles.at(fila - 1); }
    bool marcada(int fila) const { return m_marcadas.at(fila - 1); }

    // Keeps the rows whose name holds `busqueda` as typed, letter case
    // aside; a blank search keeps them all. True when the search is not blank.
    bool buscar(const QString &busqueda);
    static bool busquedaActiva(const QString &busqueda) { return !busqueda.trimmed().isEmpty(); }
    void alternar(int fila);
    // No tick, every row shown.
    void reiniciar();
    // The ticked texts in list order, hidden rows included.
    QVector<TextoGuardado> marcadas() const;

private:
    QVector<TextoGuardado> m_textos;
    QVector<bool> m_visibles;
    QVector<bool> m_marcadas;
};

// The ticked texts put in order, numbered or not, and how they go into the
// entry: option 1 one new prescription, 2 one each, 3 appended to the
// prescription shown.
class ArregloPrescripciones
{
public:
    void poner(const QVector<TextoGuardado> &textos, bool prescripcionEnPagina);
    void vaciar() { poner({}, false); }
    int filas() const { return int(m_textos.size()); }
    const TextoGuardado &texto(int fila) const { return m_textos.at(fila - 1); }

    // Moves row `fila` up or down one place; its new row, or `fila` when it
    // cannot move.
    int subir(int fila);
    int bajar(int fila);

    bool numerar() const { return m_numerar; }
    void setNumerar(bool numerar) { m_numerar = numerar; }
    void alternarNumerar() { m_numerar = !m_numerar; }

    // Option 1 always; 2 from two texts; 3 with a prescription on the page.
    bool disponible(int opcion) const;
    int opcion() const { return m_opcion; }
    // Chooses `opcion` when it is available; false otherwise.
    bool elegir(int opcion);
    // Back to option 1 whatever is available.
    void reiniciarOpcion() { m_opcion = 1; }

    // "<j>. " when numbered, the text, then a blank line.
    QString pieza(int fila) const;
    QString bloque() const;
    // What "Agregar prescripción" does for an entry holding `prescripciones`
    // rows whose selected one holds `textoActual`; nothing for no text.
    QVector<InsercionPrescripcion> inserciones(int prescripciones,
                                               const QString &textoActual) const;

private:
    int mover(int desde, int hacia);

    QVector<TextoGuardado> m_textos;
    bool m_prescripcionEnPagina = false;
    bool m_numerar = false;
    int m_opcion = 1;
};

} // namespace editor
