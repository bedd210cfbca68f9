#pragma once

#include "data/Bd.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace admin
{

// One row of the options window's drop-down table: the list it belongs to
// (1 to 9), what the field shows, and the code stored for it ("" where the
// field is stored as its text).
struct FilaListaOpciones {
    int lista = 0;
    QString texto;
    QString codigo;
};

// `ZUVOPCvListas`: the entries of the options window's nine drop-down
// fields, built once per opening. Seven lists are fixed; list 2 adds the
// template files of the templates folder, list 9 the active payers. Rows
// keep the order in which the window offers them.
class ListasOpciones
{
public:
    // Builds the table in one pass. A failed statement stops the building
    // there, reported in `error` and by false; the rows written so far stay.
    bool cargar(const QString &cadenaDatos, const QString &carpetaPlantillas,
                data::ErrorBd *error = nullptr);

    bool construida() const { return m_construida; }
    const QVector<FilaListaOpciones> &filas() const { return m_filas; }

    // The display texts of list `lista`, in order.
    QStringList textos(int lista) const;
    // `funListaCodigo`: the code of the first entry of `lista` showing exactly
    // `texto` (case and blanks count); "" when none does.
    QString funListaCodigo(int lista, const QString &texto) const;
    // `funListaTexto`: the text of the first entry of `lista` whose code is
    // exactly `codigo`; "" when none is.
    QString funListaTexto(int lista, const QString &codigo) const;

    // The template names a folder offers: its ordinary, visible files ending
    // in the template extension, without it, in Spanish name order. Names
    // holding ';' are left out, since the stored preference cannot carry them.
    // An empty folder name offers none.
    static QStringList plantillas(const QString &carpeta);

    // The statements the building runs, for the error report's detail.
    static const char *const kSqlEntidades;

private:
    QVector<FilaListaOpciones> m_filas;
    bool m_construida = false;
};

} // namespace admin
