#pragma once

#include "structures/ArreglosPagina.h"
#include "structures/AyudasConfiguracion.h"
#include "structures/Campo.h"
#include "structures/TipoCampo.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

namespace structures
{

struct ControlCampo;
class PruebaConfiguracion;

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

// The display formats the configuration panel offers a kind.
enum class FormatosCampo { Ninguno, Numero, Fecha };

// How an entry page keeps a kind's value in the element of its value array.
enum class FormaValor {
    Ninguna, // titles and separators
    Texto,   // the text of its box, one line or several
    Numero,  // a number held in the box's Tag, shown formatted
    SiNo,    // "SI" or "" in the picture's Tag
    Fecha,   // a date held in the box's Tag
    Imagen,  // a picture, stored apart from the data table
    Calculo, // the number a formula gave, none when it failed
};

// What a kind's check reads of its field on an entry page.
class RevisionCampo
{
public:
    virtual ~RevisionCampo() = default;
    // The value box holds no text but blanks.
    virtual bool vacio() const = 0;
    // The text fits the field's size word (no size, no limit).
    virtual bool textoCabe() const = 0;
    // The box holds a number.
    virtual bool conNumero() const = 0;
    // The box holds a number (an empty box holds 0), which fits its column
    // and, stepped, its limits; a text that is no number breaks the rule.
    virtual bool numeroValido(bool escalonado) const = 0;
    // A search's box took a found value (it turns read-only then).
    virtual bool hallado() const = 0;
    // The formula gave a number.
    virtual bool calculoValido() const = 0;
};

// Building a field's controls on a page: one loader per kind of control, of
// the current field row. True when the row was built.
class ConstructorCampo
{
public:
    virtual ~ConstructorCampo() = default;
    virtual bool construirTitulo() = 0;
    virtual bool construirSeparador() = 0;
    virtual bool construirTexto() = 0;
    virtual bool construirMemo() = 0;
    virtual bool construirNumero(bool escalonado) = 0;
    virtual bool construirLista(bool desdeBD) = 0;
    virtual bool construirSiNo() = 0;
    virtual bool construirFecha() = 0;
    virtual bool construirImagen() = 0;
    virtual bool construirBusqueda() = 0;
    virtual bool construirCalculo() = 0;
};

// A template (or recovery) value line as a field of the kind shows and keeps
// it, on the entry page and the design page alike: the value read from the
// line, shown by the kind's textoValor(); a number read by the line's origin
// (OrigenLinea) and kept as a number; "1" or "SI"
// ticks a yes/no ("SI" kept); a date kept with the time the line gives it
// (a date alone at midnight); long texts get their line breaks back. A value
// the kind cannot read is shown as it is, `ilegible` naming what it is not
// ("un número", "una fecha"). `pone` is false for kinds that take nothing.
struct ValorPuesto {
    bool pone = false;
    QString texto;
    QVariant tag;
    QString ilegible;
};

// Turns a date text into a date and time of day for a field of display
// pattern `formato`; invalid when it reads no date.
using LectorFecha = std::function<QDateTime(const QString &texto, const QString &formato)>;

// Who wrote a value line, and so how its number reads: a template's is a number
// a person wrote (core::leerNumeroEscrito), made whole for a number field as
// typing makes it; a recovery copy's is the program's own (lineaValor()) and
// reads back exactly as it was written.
enum class OrigenLinea { Plantilla, Recuperacion };

// What is particular to one field kind. One class per kind, each registered
// once in the table behind descriptoresCampo(); callers ask a field's
// descriptor instead of comparing its code.
class DescriptorCampo
{
public:
    // The default row of a newly placed field: size in cm, format, size word,
    // default value and configuration.
    // Written as brace lists that name only the leading values; the constructor gives the rest.
    struct Inicial {
        Inicial(float inAncho = 8, float inAlto = 1, QString inFormato = {}, QString inTamano = {},
                QString inPredeterminado = {}, QString inConfiguracion = {})
            : ancho(inAncho), alto(inAlto), formato(std::move(inFormato)),
              tamano(std::move(inTamano)), predeterminado(std::move(inPredeterminado)),
              configuracion(std::move(inConfiguracion))
        {
        }
        float ancho;
        float alto;
        QString formato;
        QString tamano;
        QString predeterminado;
        QString configuracion;
    };

    virtual ~DescriptorCampo() = default;

    TipoCampo tipo() const { return m_tipo; }
    // The code stored in `Objeto`, title tags and files.
    const QString &codigo() const { return m_codigo; }
    // The caption of the add-field menu.
    const QString &titulo() const { return m_titulo; }
    ColumnaDatos columna() const { return m_columna; }
    // Whether a field of the kind has a column in its structure's data table.
    bool tieneColumna() const { return m_columna != ColumnaDatos::Ninguna; }
    // The sizes a field of the kind chooses from; nullptr for kinds that take none.
    const QStringList *tamanos() const;

    // The row a field of the kind starts as when it is placed on the design
    // page; required and active. Name, title, index and position are the caller's.
    CampoRegistro inicial() const;

    // The page array whose element holds the value; nothing for titles and separators.
    std::optional<Arreglo> arregloValor() const { return m_arreglo; }
    FormaValor forma() const { return m_forma; }
    // The buttons beside the value element, in the builders' order.
    virtual QVector<Arreglo> botones() const { return {}; }
    // A stored entry shows and prints the value as text in a box.
    bool conCaja() const { return m_forma != FormaValor::Ninguna && m_forma != FormaValor::Imagen; }
    // The field is its title alone: no frame, no value (a title).
    virtual bool soloTitulo() const { return false; }
    // The line under the title takes the field's height (a separator).
    virtual bool lineaAlta() const { return false; }
    // Whether the field breaks a rule of its kind as it stands on an entry page.
    virtual bool novedad(const RevisionCampo &campo, bool requerido) const;

    // Builds the current row's controls through the page's loader of this kind.
    virtual bool construir(ConstructorCampo &constructor) const = 0;

    // The formats the configuration panel offers and whether the kind takes a
    // configuration (and so has configuration help).
    virtual FormatosCampo formatos() const { return FormatosCampo::Ninguno; }
    bool configurable() const { return !ayuda().titulo.isEmpty(); }
    virtual AyudaConfiguracion ayuda() const { return {}; }
    // What "Validar" and "Aplicar" do with a configuration of the kind;
    // nullptr for kinds that take none.
    virtual const PruebaConfiguracion *prueba() const { return nullptr; }

    // The page holds the value as a number (its Tag), shown formatted.
    virtual bool valorNumerico() const { return false; }
    // A formula of a calculated field may read the value.
    virtual bool calculable() const { return false; }

    // The one text of a held value, on every road it takes: the entry page,
    // the read-only view after the store or from it, and the printout. The
    // value as the page holds it or as the store hands it back; "" for none.
    virtual QString textoValor(const QVariant &valor, const QString &formato) const;
    // A held value as one line valorPuesto() takes back whole (a recovery copy):
    // plain regional numbers, "SI" or "" for yes/no, a date "dd/MM/yyyy" with
    // " HH:mm:ss" when it has a time of day.
    virtual QString lineaValor(const QVariant &valor) const;

    // The value the design page shows for the field as the fields grid keeps
    // it for its default; "" for kinds that keep none there.
    virtual QString valorPagina(const ControlCampo &campo) const;

    // The value line a field writes into a template; false for kinds that
    // write none (titles, separators, pictures).
    virtual bool lineaPlantilla(const ControlCampo &campo, QString *linea) const;
    // A template's (or a recovery copy's) value line put on a field of the
    // kind; dates read by `leerFecha` (the template reader when none is given).
    virtual ValorPuesto valorPuesto(const QString &valor, const QString &formato,
                                    const LectorFecha &leerFecha = {},
                                    OrigenLinea origen = OrigenLinea::Plantilla) const;

protected:
    DescriptorCampo(TipoCampo tipo, const char *codigo, const char *titulo, ColumnaDatos columna,
                    std::optional<Arreglo> arreglo, FormaValor forma, Inicial inicial);

private:
    TipoCampo m_tipo;
    QString m_codigo;
    QString m_titulo;
    ColumnaDatos m_columna;
    std::optional<Arreglo> m_arreglo;
    FormaValor m_forma;
    Inicial m_inicial;
};

// A date line as lineaValor() writes it (the time of day optional).
QDateTime leerLineaFecha(const QString &linea);

// The date stamp that heads every page: never a field row, never a column.
inline const QString kETFCH = QStringLiteral("ETFCH");
// Its name and title; the first name a page's formulas look up.
inline const QString kNombreSelloFecha = QStringLiteral("Fecha");

// The thirteen descriptors, in the add-field menu's order.
const QVector<const DescriptorCampo *> &descriptoresCampo();
const DescriptorCampo &descriptorCampo(TipoCampo tipo);
// The descriptor of a code (exact, letter case included); nullptr for any other text.
const DescriptorCampo *descriptorCampo(const QString &codigo);
bool esTipoCampo(const QString &codigo);

// The placeholder configurations a newly placed query list and search start
// with: they name no real table, so they never run.
inline const QString kConfiguracionInicialListaBD =
    QStringLiteral("SELECT <Campo Mostrar> FROM <Tabla> WHERE <Campo Filtrar> = "
                   "`<Valor Filtrado>`;ZUV DATOS/ZUV REFERENCIA");
inline const QString kConfiguracionInicialBuscarBD =
    QStringLiteral("SELECT <Campo Mostrar> FROM <Tabla> WHERE <Campo Buscar> LIKE "
                   "`%<Valor a Buscar>%`;ZUV DATOS/ZUV REFERENCIA");

// The row a field of kind `codigo` starts as (its descriptor's); an unknown
// code gives the 8 x 1 cm row with nothing else.
CampoRegistro campoInicial(const QString &codigo);

// Sizes a field may take: the short-text lengths and the number size words.
const QStringList &tamanosTexto();
const QStringList &tamanosNumero();

// The size word of a number kind by its first three letters (compared
// exactly): "Byt", "Ent", "Lar".
enum class TamanoNumero { Ninguno, Byte, Entero, Largo };
TamanoNumero tamanoNumero(const QString &tamano);

} // namespace structures
