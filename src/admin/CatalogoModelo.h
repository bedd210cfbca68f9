#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace data
{
class Conexion;
class FilaRetenida;
struct ErrorBd;
struct ResultadoBd;
} // namespace data

namespace admin
{

// One key field of the form: its number and the column it holds. Key fields
// are checked for duplicates and keep the value they had when shown.
struct CampoClave {
    int campo = 0;
    QString columna;
};

// What sets one catalogue window apart from the other; every column name the
// machinery puts in a statement comes from here, never from data.
struct ParametrosCatalogo {
    QString ventana;        // the window's name, in error reports too
    QString registro;       // what one record is to the user ("la cuenta"), in messages
    int codigo = 0;         // launcher code, also the refresh code after a save or delete
    QString tabla;          // the catalogue's table
    QString columnaClave;   // list column 1: the key a record is shown, saved and deleted by
    QString columnaTexto;   // list column 2: the text shown and searched
    QString columnaBandera; // list column 3: true rows first, false ones grey
    int campos = 0;         // fields 1..campos
    QVector<CampoClave> claves;
    int campoClave = 1;   // field whose loaded value is the record's key
    int campoNombre = 1;  // field whose loaded value names the record in the delete question
    int campoEstado = 0;  // the read-only status field with its picture
    QString estadoActivo; // its two words
    QString estadoInactivo;
    QString imagenAlLimpiar;     // status picture of an emptied form ("" none)
    QStringList clavesOcultas;   // keys never listed (the built-in account)
    QStringList columnasMostrar; // what a shown record reads; empty: every column
    // Read with a shown record, never shown: with the key fields, what tells
    // the record apart when it is saved over or deleted (data::FilaRetenida).
    QStringList columnasIdentidad;
    // How the duplicate check compares two key values; none: `mismoValor`.
    bool (*mismaClave)(const QString &, const QString &) = nullptr;
};

// One row of the in-memory list: key, display text and flag.
struct FilaCatalogo {
    QString clave;
    QString texto;
    bool bandera = false;
};

// The part of a catalogue window that needs no window: the list as read,
// its search, the record state and the unsaved-changes flag, and the
// duplicate check.
class CatalogoModelo
{
public:
    explicit CatalogoModelo(ParametrosCatalogo parametros);

    const ParametrosCatalogo &parametros() const { return m_p; }

    // Runs `plantilla` on `c` with %1, %2... replaced by `nombres` (the
    // catalogue's table and columns), each checked against the naming rule;
    // values are bound. A name that breaks the rule
    // fails without running anything.
    static data::ResultadoBd consultarCon(data::Conexion &c, const QString &plantilla,
                                          const QStringList &nombres,
                                          const QVariantList &valores = {});
    // Reads the list; on failure it stays as it was and `error` says why.
    bool cargar(const QString &cadena, data::ErrorBd *error);
    const QVector<FilaCatalogo> &lista() const { return m_lista; }
    // Positions of the rows that contain the trimmed `texto`, letter case
    // ignored: a number is looked for in the key, any other text in the
    // display text; a blank text keeps every row.
    QVector<int> filtrar(const QString &texto) const;

    // `ZUVLCvFormDatosProceso`: 0 nothing open, 1 creating, 2 modifying.
    int proceso() const { return m_proceso; }
    void setProceso(int proceso) { m_proceso = proceso; }
    bool abierto() const { return m_proceso == 1 || m_proceso == 2; }
    // `ZUVCATvFormDatosCambios`.
    bool cambios() const { return m_cambios; }
    void setCambios(bool cambios) { m_cambios = cambios; }

    enum class Repetido { No, Si, Error };
    // Whether another row holds `valor` in `columna` (one of the key columns),
    // compared as the parameters tell (by default letter case and surrounding
    // blanks ignored). The record held while modifying, `propia`, is not
    // counted: found by what it was read as, so that a row given its values
    // since is another. With Si, `claveEncontrada` is that row's key.
    Repetido buscarRepetido(data::Conexion &c, const QString &columna, const QString &valor,
                            const data::FilaRetenida *propia, QString *claveEncontrada,
                            data::ErrorBd *error) const;
    // The two values are the same for the duplicate check.
    static bool mismoValor(const QString &a, const QString &b);

private:
    bool iguales(const QString &a, const QString &b) const;

    ParametrosCatalogo m_p;
    QVector<FilaCatalogo> m_lista;
    int m_proceso = 0;
    bool m_cambios = false;
};

} // namespace admin
