#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

class QWidget;

namespace mainwindow
{

// Columns of a row of ZUVGLvDocumentosLista (and of the two document grids).
enum ColumnaDocumento {
    ColTexto = 0, // display text, four lines joined by CR LF
    ColDocNo,     // entry number
    ColDocTBL,    // structure's internal name
    ColDocTTL,    // structure's title
    ColFecha,     // entry date, short date form
    ColUsuario,   // author's account name
    ColumnasDocumento
};

// The current patient's documents that the signed-in account may see,
// newest first: read once per opening, then filtered in memory.
class ConsultaDocumentos
{
public:
    // The statement: with `exclusividad` only the account's own documents;
    // otherwise every author's except those of confidential authors, which
    // only their author sees. A NULL confidentiality flag counts as shared;
    // documents whose author has no account row are listed only for the
    // built-in administrator (`administrador`).
    static QString sql(bool exclusividad, bool administrador);
    // Its bound values, the same two in both forms.
    static QVariantList valores(const QString &noHistoria, const QString &usuario);

    // Refills ZUVGLvDocumentosLista for `noHistoria`. Does nothing without the
    // clinical-documents access right. A failed query is reported and leaves
    // the list empty, never holding another patient's rows.
    static bool proBD_GETdocumentos(const QString &noHistoria, QWidget *ventana = nullptr);

    // One row of the list from one record of the statement.
    static QStringList fila(const QSqlRecord &registro);
    // "CLASIFICACIÓN\r\n\r\n12/MAR/2024 - 09:30 AM\r\nautor"
    static QString textoDocumento(const QVariant &clasificacion, const QString &titulo,
                                  const QDate &fecha, const QVariant &hora, const QString &autor);
    // A stored time of day: "09:30:00", "9:30", "09:30:00 p. m.", "9:30 PM"...
    static QTime leerHora(const QVariant &hora);

    // Row indexes of `lista` whose display text contains `filtro`, ignoring
    // letter case (accents count); every row when the trimmed filter is empty.
    static QVector<int> filtrar(const QVector<QStringList> &lista, const QString &filtro);
};

} // namespace mainwindow
