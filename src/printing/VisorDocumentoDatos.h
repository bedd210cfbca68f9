#pragma once

#include "printing/DisenoDocumento.h"

#include <QDate>
#include <QString>

namespace data
{
struct ErrorBd;
}

namespace printing
{

// What the documents pane reads of a stored entry, apart from the widgets
// that show it.

// Documents, prescriptions and images stored with the entry.
struct ContenidoEntrada {
    int documentos = 0;
    int prescripciones = 0;
    int imagenes = 0;
};

// Counts them; false with `error` (statement with placeholders and the key)
// when a count cannot be read.
bool contarContenido(const QString &cadena, const QString &noHistoria, int noDocumento,
                     ContenidoEntrada *contenido, data::ErrorBd *error);

// The author's signature: the picture's path ("" when the author prints
// none, is no longer an account or has a name that is no plain file name)
// and the two lines.
struct FirmaDocumento {
    QString imagen;
    QString linea1;
    QString linea2;
};

// What was found of the entry: its header and data row both there, its
// date and its author.
struct EntradaLeida {
    bool hallada = false;
    QDate fecha;
    QString autor;
};

// Writes the entry's date and the stored values into the elements' texts,
// and gives the author's signature. Every text is emptied first, so an entry
// whose header or data row is gone shows empty boxes and no signature. False
// with `error` when the data cannot be read: `diseno`'s fields could not be
// read, `estructura` names no document structure, its data table or a
// field's column is missing, or a statement fails.
bool leerValoresDocumento(const QString &cadena, const QString &estructura,
                          const QString &noHistoria, int noDocumento,
                          const QString &carpetaReferencias, DisenoDocumento &diseno,
                          FirmaDocumento *firma, data::ErrorBd *error,
                          EntradaLeida *entrada = nullptr);

} // namespace printing
