#pragma once

#include "structures/Campo.h"

#include <QString>
#include <QVector>

namespace structures
{

// The column a field kind gets in its structure's data table.
enum class ColumnaDatos {
    Ninguna,      // titles and separators hold no data
    TextoTamano,  // TEXT (<size>)
    TextoLargo,   // LONGTEXT
    NumeroTamano, // BYTE, SHORT or LONG by the size word
    Texto255,     // TEXT (255)
    Bit,          // BIT
    FechaHora,    // DATETIME
    Texto50,      // TEXT (50)
};

// One field kind: the code stored in `Objeto`, the caption of the add-field
// menu and its data column.
struct TipoCampo {
    QString codigo;
    QString titulo;
    ColumnaDatos columna;
};

// The date stamp that heads every page: never a field row, never a column.
inline const QString kETFCH = QStringLiteral("ETFCH");

// The thirteen kinds, in the add-field menu's order.
const QVector<TipoCampo> &tiposCampo();
// The kind of a code (exact, letter case included); nullptr for any other text.
const TipoCampo *tipoCampo(const QString &codigo);
bool esTipoCampo(const QString &codigo);

// The placeholder configurations a newly placed query list and search start
// with: they name no real table, so they never run.
inline const QString kConfiguracionInicialListaBD =
    QStringLiteral("SELECT <Campo Mostrar> FROM <Tabla> WHERE <Campo Filtrar> = "
                   "`<Valor Filtrado>`;ZUV DATOS/ZUV REFERENCIA");
inline const QString kConfiguracionInicialBuscarBD =
    QStringLiteral("SELECT <Campo Mostrar> FROM <Tabla> WHERE <Campo Buscar> LIKE "
                   "`%<Valor a Buscar>%`;ZUV DATOS/ZUV REFERENCIA");

// The row a field of kind `codigo` starts as when it is placed on the design
// page: its default size (cm), format, size word, default value and
// configuration; required and active. Name, title, index and position are the
// caller's. An unknown code gives the 8 x 1 cm row with nothing else.
CampoRegistro campoInicial(const QString &codigo);

// Sizes a field may take: the short-text lengths and the number size words.
const QStringList &tamanosTexto();
const QStringList &tamanosNumero();

// The size word of a number kind by its first three letters (compared
// exactly): "Byt", "Ent", "Lar".
enum class TamanoNumero { Ninguno, Byte, Entero, Largo };
TamanoNumero tamanoNumero(const QString &tamano);

} // namespace structures
