/*
 * Holds what each field kind knows about itself: its code and title, its column, its starting
 * values, how its box is built and checked, and how its value turns into page text, template lines
 * and back. One shared table owns a descriptor per kind, and lookups by kind or by code return
 * references or pointers into it. The base class answers for kinds that hold no value; two middle
 * classes serve the kinds whose value is text and those whose value is a number, and single kinds
 * override what differs. Values read from a line come back as a ValorPuesto with the text to show,
 * the value behind it and, if unreadable, what was expected.
 */
#include "structures/TiposCampo.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "structures/BotonesConfiguracion.h"
#include "structures/LectorPlantilla.h"
#include "structures/PaginaDiseno.h"

#include <QHash>
#include <QStringList>

namespace structures
{

// The code is read as Latin-1 and the title as UTF-8, because titles carry accents such as
// "Número".
DescriptorCampo::DescriptorCampo(TipoCampo tipo, const char *codigo, const char *titulo,
                                 ColumnaDatos columna, std::optional<Arreglo> arreglo,
                                 FormaValor forma, Inicial inicial)
    : m_tipo(tipo), m_codigo(QString::fromLatin1(codigo)), m_titulo(QString::fromUtf8(titulo)),
      m_columna(columna), m_arreglo(arreglo), m_forma(forma), m_inicial(std::move(inicial))
{
}

// Points at a shared static list that the caller must not delete; null means the kind offers no
// choice of size.
const QStringList *DescriptorCampo::tamanos() const
{
    if (m_columna == ColumnaDatos::TextoTamano)
        return &tamanosTexto();
    if (m_columna == ColumnaDatos::NumeroTamano)
        return &tamanosNumero();
    return nullptr;
}

// Name, title and position are left for the caller to fill. A short text, for example, starts 8
// wide and 1 high with size "50", required and available.
CampoRegistro DescriptorCampo::inicial() const
{
    CampoRegistro r;
    r.Objeto = ObjetoCampo(m_tipo);
    r.TAncho = m_inicial.ancho;
    r.TAlto = m_inicial.alto;
    r.Formato = m_inicial.formato;
    r.Tamano = m_inicial.tamano;
    r.DatosPREDET = m_inicial.predeterminado;
    r.DatosCONFIG = m_inicial.configuracion;
    r.Requerido = true;
    r.Activo = true;
    return r;
}

// True means the field has something to report. Titles, separators, images and yes/no fields keep
// this answer, so none of them is reported even when marked required.
bool DescriptorCampo::novedad(const RevisionCampo &, bool) const
{
    return false;
}

QString DescriptorCampo::valorPagina(const ControlCampo &) const
{
    return QString();
}

// False says the kind has no line in a template, and `linea` is left untouched.
bool DescriptorCampo::lineaPlantilla(const ControlCampo &, QString *) const
{
    return false;
}

// The result is left as the struct starts it; kinds that take a value set `pone` to true
// themselves.
ValorPuesto DescriptorCampo::valorPuesto(const QString &, const QString &, const LectorFecha &,
                                         OrigenLinea) const
{
    return {};
}

QString DescriptorCampo::textoValor(const QVariant &valor, const QString &) const
{
    return valor.isNull() ? QString() : valor.toString();
}

QString DescriptorCampo::lineaValor(const QVariant &valor) const
{
    return valor.isNull() ? QString() : valor.toString();
}

namespace
{

// Dates are written and read back with these same forms, so lineaValor() and leerLineaFecha have
// to change together. In Qt patterns "MM" is the month and "mm" the minutes.
constexpr const char *kLineaFecha = "dd/MM/yyyy";
constexpr const char *kLineaMomento = "dd/MM/yyyy HH:mm:ss";
constexpr const char *kLineaMomentoMs = "dd/MM/yyyy HH:mm:ss.zzz";

} // namespace

// Reads back what the date kind's lineaValor() writes. Each pattern must match the whole text, so
// "05/03/2024 14:30:00" fails the form with milliseconds and is read by the second; "05/03/2024"
// fails both and becomes the start of that day. Other text gives an invalid QDateTime.
QDateTime leerLineaFecha(const QString &linea)
{
    const QString t = linea.trimmed();
    for (const char *forma : {kLineaMomentoMs, kLineaMomento}) {
        const QDateTime m = QDateTime::fromString(t, QLatin1String(forma));
        if (m.isValid())
            return m;
    }
    const QDate fecha = QDate::fromString(t, QLatin1String(kLineaFecha));
    return fecha.isValid() ? fecha.startOfDay() : QDateTime();
}

namespace
{

using Inicial = DescriptorCampo::Inicial;

// Kinds whose value is the text their box shows.
class DescriptorTexto : public DescriptorCampo
{
public:
    using DescriptorCampo::DescriptorCampo;
    bool calculable() const override { return true; }
    // An empty box matters only when the field is required; kinds with further conditions override
    // this.
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        return requerido && c.vacio();
    }
    QString valorPagina(const ControlCampo &campo) const override { return campo.valorTexto; }
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = campo.valorTexto;
        return true;
    }
    // Only the text is set. These kinds have no separate value, so `tag` stays unset.
    ValorPuesto valorPuesto(const QString &valor, const QString &, const LectorFecha &,
                            OrigenLinea) const override
    {
        ValorPuesto r;
        r.pone = true;
        r.texto = valor;
        return r;
    }
};

// Kinds whose value is a number held apart from the formatted text shown.
class DescriptorConNumero : public DescriptorCampo
{
public:
    using DescriptorCampo::DescriptorCampo;
    FormatosCampo formatos() const override { return FormatosCampo::Numero; }
    bool valorNumerico() const override { return true; }
    bool calculable() const override { return true; }
    QString valorPagina(const ControlCampo &campo) const override { return campo.valorTag; }
    // The number held; a box holding none gives the text it shows (a
    // template's "abc"), so that a page carried as a template's lines keeps
    // it. A template's "Guardar" refuses such a box before writing.
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = campo.valorTag.isEmpty() ? campo.valorTexto : campo.valorTag;
        return true;
    }
    // A template's line is a number a person wrote, and a number field holds
    // the whole number typing it gives; a recovery copy's line reads back
    // exactly as the program wrote it (lineaValor()).
    ValorPuesto valorPuesto(const QString &valor, const QString &formato, const LectorFecha &,
                            OrigenLinea origen) const override
    {
        ValorPuesto r;
        r.pone = true;
        // Decides both how the number is read and whether it may be changed: a recovery line must
        // come back as it was written.
        const bool propia = origen == OrigenLinea::Recuperacion;
        bool ok = false;
        double n =
            propia ? core::leerNumeroGuardado(valor, &ok) : core::leerNumeroEscrito(valor, &ok);
        // The text stays in the box and `ilegible` says what was expected, so the caller can
        // report it. With no number in `tag`, lineaPlantilla later falls back to this same text.
        if (!ok) {
            r.texto = valor;
            r.ilegible = QStringLiteral("un número");
            return r;
        }
        // Only the whole-number kinds are reduced. A calculated field has the form Calculo, so a
        // result such as 3.5 keeps its decimals.
        if (forma() == FormaValor::Numero && !propia)
            n = core::numeroEntero(n);
        // The number held and the text shown come from the same `n`; the format shapes only the
        // text.
        r.tag = n;
        r.texto = textoValor(n, formato);
        return r;
    }
    // Through the one field number formatter: zero shows "0" whatever the format.
    QString textoValor(const QVariant &valor, const QString &formato) const override
    {
        bool ok = false;
        const double n = numero(valor, &ok);
        // A stored text that is no number is shown as it stands, and a null shows nothing.
        if (!ok)
            return valor.isNull() ? QString() : valor.toString();
        return core::textoValorCampo(n, formato, forma() == FormaValor::Numero);
    }
    // Written without the field's format, so the line carries the number itself and not its
    // display. A value that is no number passes through as text.
    QString lineaValor(const QVariant &valor) const override
    {
        bool ok = false;
        const double n = numero(valor, &ok);
        return ok ? core::Format(n) : DescriptorCampo::lineaValor(valor);
    }

private:
    // A missing value returns 0 with `ok` false, so callers must look at `ok` to tell it from a
    // real zero.
    static double numero(const QVariant &valor, bool *ok)
    {
        *ok = false;
        if (valor.isNull() || !valor.isValid())
            return 0;
        // These types are taken as they are; other types go through their text below.
        if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::LongLong ||
            valor.typeId() == QMetaType::Int) {
            *ok = true;
            return valor.toDouble();
        }
        // What a store keeps: a calculated result as the program writes it
        // ("17,5"), or as older entries hold it ("1.234" is one and a bit).
        return core::leerNumeroGuardado(valor.toString(), ok);
    }
};

// Holds no data: it has no column, no value form and no buttons, and the base class answers for
// its value.
class DescriptorTitulo : public DescriptorCampo
{
public:
    DescriptorTitulo()
        : DescriptorCampo(TipoCampo::Titulo, "TTULO", "Título", ColumnaDatos::Ninguna, std::nullopt,
                          FormaValor::Ninguna, {8, 0})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirTitulo(); }
    bool soloTitulo() const override { return true; }
};

class DescriptorTituloSeparador : public DescriptorCampo
{
public:
    DescriptorTituloSeparador()
        : DescriptorCampo(TipoCampo::TituloSeparador, "TTSEP", "Título con separador",
                          ColumnaDatos::Ninguna, std::nullopt, FormaValor::Ninguna, {8, 3})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirSeparador(); }
    bool lineaAlta() const override { return true; }
};

// The starting size "50" has to remain one of tamanosTexto(), since creating the table refuses a
// size that is not in that list.
class DescriptorTextoCorto : public DescriptorTexto
{
public:
    DescriptorTextoCorto()
        : DescriptorTexto(TipoCampo::TextoCorto, "TXTCT", "Texto corto", ColumnaDatos::TextoTamano,
                          Arreglo::TXT, FormaValor::Texto, {8, 1, {}, "50"})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirTexto(); }
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        // A text too long for the field is reported even when the field is optional; an empty one
        // only when it is required.
        return !c.textoCabe() || (requerido && c.vacio());
    }
};

class DescriptorTextoAmplio : public DescriptorTexto
{
public:
    DescriptorTextoAmplio()
        : DescriptorTexto(TipoCampo::TextoAmplio, "TXTAM", "Texto amplio", ColumnaDatos::TextoLargo,
                          Arreglo::MEM, FormaValor::Texto, {8, 3})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirMemo(); }
    bool calculable() const override { return false; }
    // Line breaks travel in a template line as "{ENTER}".
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = data::Texto::codificarSaltos(campo.valorTexto);
        return true;
    }
    ValorPuesto valorPuesto(const QString &valor, const QString &formato,
                            const LectorFecha &leerFecha, OrigenLinea origen) const override
    {
        // The base call sets `pone`, then the text is replaced by its decoded form, the reverse of
        // lineaPlantilla: "a{ENTER}b" comes back as two lines.
        ValorPuesto r = DescriptorTexto::valorPuesto(valor, formato, leerFecha, origen);
        r.texto = data::Texto::decodificarSaltos(valor);
        return r;
    }
};

class DescriptorNumero : public DescriptorConNumero
{
public:
    // The starting size must match an entry of tamanosNumero() to the letter, because creating the
    // table compares the whole text.
    DescriptorNumero()
        : DescriptorConNumero(TipoCampo::Numero, "NUMER", "Número", ColumnaDatos::NumeroTamano,
                              Arreglo::NUM, FormaValor::Numero, {4, 1, {}, "Byte (0 a 255)", "0"})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirNumero(false); }
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        // An invalid number is reported whether or not the field is required; a missing one only
        // when it is.
        return !c.numeroValido(false) || (requerido && !c.conNumero());
    }
};

class DescriptorNumeroIncrementable : public DescriptorConNumero
{
public:
    // The starting limits 0 and 255 are those of the starting size, Byte. If one changes, the
    // other has to follow.
    DescriptorNumeroIncrementable()
        : DescriptorConNumero(TipoCampo::NumeroIncrementable, "NUMIN", "Número incrementable",
                              ColumnaDatos::NumeroTamano, Arreglo::NUM, FormaValor::Numero,
                              {5, 1, {}, "Byte (0 a 255)", "0", "INC:1;MIN:0;MAX:255"})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirNumero(true); }
    // The only kind with two buttons, one to step down and one to step up.
    QVector<Arreglo> botones() const override { return {Arreglo::NUMdw, Arreglo::NUMup}; }
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        return !c.numeroValido(true) || (requerido && !c.conNumero());
    }
    AyudaConfiguracion ayuda() const override { return ayudaNumeroIncrementable(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaNumeroIncrementable(); }
};

// The configuration is the list itself, its items divided by ";": the starting text holds four. It
// goes through fromUtf8 because of the accented letters.
class DescriptorListado : public DescriptorTexto
{
public:
    DescriptorListado()
        : DescriptorTexto(TipoCampo::Listado, "LSTDO", "Listado", ColumnaDatos::Texto255,
                          Arreglo::LST, FormaValor::Texto,
                          {8, 1, {}, {}, {}, QString::fromUtf8("Ítem 1;Ítem 2;Ítem 3;Más...")})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirLista(false); }
    QVector<Arreglo> botones() const override { return {Arreglo::LSTbtn}; }
    AyudaConfiguracion ayuda() const override { return ayudaListado(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaListado(); }
};

class DescriptorListadoBD : public DescriptorTexto
{
public:
    DescriptorListadoBD()
        : DescriptorTexto(TipoCampo::ListadoBD, "LSTBD", "Listado de BD", ColumnaDatos::Texto255,
                          Arreglo::LST, FormaValor::Texto,
                          {8, 1, {}, {}, {}, kConfiguracionInicialListaBD})
    {
    }
    // Built by the same builder call as the plain list; the flag tells it that the items come from
    // a database query.
    bool construir(ConstructorCampo &c) const override { return c.construirLista(true); }
    QVector<Arreglo> botones() const override { return {Arreglo::LSTbtn}; }
    AyudaConfiguracion ayuda() const override { return ayudaListadoBD(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaListadoBD(); }
};

class DescriptorOpcionSiNo : public DescriptorCampo
{
public:
    DescriptorOpcionSiNo()
        : DescriptorCampo(TipoCampo::OpcionSiNo, "OSINO", "Opción Si/No", ColumnaDatos::Bit,
                          Arreglo::OSN, FormaValor::SiNo, {3, 1})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirSiNo(); }
    // The state is held in the tag as "SI" or an empty text, so the page's value is read there and
    // not from the shown text.
    QString valorPagina(const ControlCampo &campo) const override { return campo.valorTag; }
    // Returns true for an unmarked box too: it takes up a line of its own, an empty one, so it is
    // not confused with a kind that has no line.
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = campo.valorTag == "SI" ? QStringLiteral("SI") : QString();
        return true;
    }
    ValorPuesto valorPuesto(const QString &valor, const QString &, const LectorFecha &,
                            OrigenLinea) const override
    {
        ValorPuesto r;
        r.pone = true;
        // Only an exact "1" or "SI" marks the box; any other text leaves it unmarked.
        r.tag = valor == "1" || valor == "SI" ? QStringLiteral("SI") : QString();
        return r;
    }
    // "Sí" or "No" with no format; "" for a field added after the entry was
    // stored, which holds nothing: nobody said "No".
    QString textoValor(const QVariant &valor, const QString &) const override
    {
        if (valor.isNull() || !valor.isValid())
            return QString();
        return marcado(valor) ? QStringLiteral("Sí") : QStringLiteral("No");
    }
    // Unlike textoValor, a null and a "No" both give an empty line here, as marcado answers false
    // for each.
    QString lineaValor(const QVariant &valor) const override
    {
        return marcado(valor) ? QStringLiteral("SI") : QString();
    }

private:
    // The page holds "SI" or ""; the store a boolean, or the number or text
    // an older table kept.
    static bool marcado(const QVariant &valor)
    {
        if (valor.isNull() || !valor.isValid())
            return false;
        // A real boolean is answered directly. Otherwise the trimmed lower-case text decides,
        // where any number but zero counts as marked: "-1" does, "0" does not.
        if (valor.typeId() == QMetaType::Bool)
            return valor.toBool();
        const QString t = valor.toString().trimmed().toLower();
        return t == "true" || t == "si" || t == "sí" || core::Val(t) != 0;
    }
};

class DescriptorFecha : public DescriptorCampo
{
public:
    DescriptorFecha()
        : DescriptorCampo(TipoCampo::Fecha, "FECHA", "Fecha", ColumnaDatos::FechaHora, Arreglo::FCH,
                          FormaValor::Fecha, {6.5f, 1, "dd/MM/yyyy"})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirFecha(); }
    QVector<Arreglo> botones() const override { return {Arreglo::FCHbtn}; }
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        return requerido && c.vacio();
    }
    FormatosCampo formatos() const override { return FormatosCampo::Fecha; }
    AyudaConfiguracion ayuda() const override { return ayudaFecha(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaFecha(); }
    // The date text as the template gave it while the box still shows it: a
    // template shown and saved keeps its file, whatever the field's format
    // shows of it. A date picked or typed since is written as shown.
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = campo.valorLinea.isEmpty() ? campo.valorTexto : campo.valorLinea;
        return true;
    }
    // The line's origin is not looked at; a caller that needs another way of reading passes it as
    // `leerFecha`. With none given, the template reader is used.
    ValorPuesto valorPuesto(const QString &valor, const QString &formato,
                            const LectorFecha &leerFecha, OrigenLinea) const override
    {
        ValorPuesto r;
        r.pone = true;
        // The time a pattern such as "dd/MM/yyyy hh:mm" writes stays with the
        // date, shown, stored and recovered.
        const QDateTime momento =
            leerFecha ? leerFecha(valor, formato) : leerMomentoPlantilla(valor, formato);
        if (momento.isValid() && momento.date().isValid()) {
            // Midnight is held as a plain date and any other time as date and time: "05/03/2024"
            // gives a QDate, while 14:30 on that day gives a QDateTime. A time of exactly 00:00 is
            // therefore not told apart from no time.
            r.tag = momento.time() == QTime(0, 0) ? QVariant(momento.date()) : QVariant(momento);
            r.texto = textoValor(r.tag, formato);
        } else {
            // A text that reads as no date goes in as it is: nothing typed is dropped.
            r.texto = valor;
            // A blank line is simply a date not filled in, so it is not marked as unreadable.
            if (!valor.trimmed().isEmpty())
                r.ilegible = QStringLiteral("una fecha");
        }
        return r;
    }
    // The short date form when the field has no format. A stored text that
    // reads as no date is shown as it is.
    QString textoValor(const QVariant &valor, const QString &formato) const override
    {
        const QDateTime momento = core::Regional::leerMomentoGuardado(valor);
        if (!momento.isValid())
            return valor.isNull() ? QString() : valor.toString();
        return core::Format(momento,
                            formato.isEmpty() ? QString(core::Regional::fechaCorta) : formato);
    }
    // Uses the fixed line forms and not the field's format, so that leerLineaFecha can read the
    // moment back whatever the field shows.
    QString lineaValor(const QVariant &valor) const override
    {
        const QDateTime m = core::Regional::leerMomentoGuardado(valor);
        if (!m.isValid())
            return DescriptorCampo::lineaValor(valor);
        if (m.time() == QTime(0, 0))
            return m.toString(QLatin1String(kLineaFecha));
        // Milliseconds are written only when there are some: 14:30:00 stays short, and
        // 14:30:00.250 keeps its last three digits.
        return m.toString(QLatin1String(m.time().msec() ? kLineaMomentoMs : kLineaMomento));
    }
};

// Only the building of its control differs from the base class, so through these methods an image
// gives no page value and no template line.
class DescriptorImagen : public DescriptorCampo
{
public:
    DescriptorImagen()
        : DescriptorCampo(TipoCampo::Imagen, "IMGEN", "Imagen", ColumnaDatos::Texto255,
                          Arreglo::IMG, FormaValor::Imagen, {8, 5})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirImagen(); }
};

class DescriptorBuscarBD : public DescriptorTexto
{
public:
    DescriptorBuscarBD()
        : DescriptorTexto(TipoCampo::BuscarBD, "BUSBD", "Buscar en BD", ColumnaDatos::Texto255,
                          Arreglo::BBD, FormaValor::Texto,
                          {8, 1, {}, {}, {}, kConfiguracionInicialBuscarBD})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirBusqueda(); }
    QVector<Arreglo> botones() const override { return {Arreglo::BBDbtn}; }
    // A search still being typed has found nothing yet.
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        // Text in the box is not enough for a required search: it must also have been found.
        return requerido && (c.vacio() || !c.hallado());
    }
    AyudaConfiguracion ayuda() const override { return ayudaBuscarBD(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaBuscarBD(); }
};

// The result is stored in a text column of 50 characters, which is why the number reader above
// also has to accept stored text.
class DescriptorCalculado : public DescriptorConNumero
{
public:
    DescriptorCalculado()
        : DescriptorConNumero(TipoCampo::Calculado, "CPOCA", "Campo calculado",
                              ColumnaDatos::Texto50, Arreglo::CAL, FormaValor::Calculo,
                              {4, 1, {}, {}, "0"})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirCalculo(); }
    QVector<Arreglo> botones() const override { return {Arreglo::CALbtn}; }
    // A calculation that is not valid is reported even if the field is not required.
    bool novedad(const RevisionCampo &c, bool) const override { return !c.calculoValido(); }
    AyudaConfiguracion ayuda() const override { return ayudaCalculado(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaCalculado(); }
    // A template keeps no result: the formula computes it again.
    QString valorPagina(const ControlCampo &) const override { return QStringLiteral("0"); }
    // The fixed "0" replaces the number held. lineaValor() is not overridden, so it still writes
    // the actual result.
    bool lineaPlantilla(const ControlCampo &, QString *linea) const override
    {
        *linea = QStringLiteral("0");
        return true;
    }
};

struct Tabla {
    DescriptorTitulo titulo;
    DescriptorTituloSeparador separador;
    DescriptorTextoCorto textoCorto;
    DescriptorTextoAmplio textoAmplio;
    DescriptorNumero numero;
    DescriptorNumeroIncrementable numeroIncrementable;
    DescriptorListado listado;
    DescriptorListadoBD listadoBD;
    DescriptorOpcionSiNo opcionSiNo;
    DescriptorFecha fecha;
    DescriptorImagen imagen;
    DescriptorBuscarBD buscarBD;
    DescriptorCalculado calculado;

    // The order must be that of TipoCampo, since a kind's number is used as its index here. A new
    // kind needs a member above and an entry at the matching position.
    QVector<const DescriptorCampo *> todos{
        &titulo,   &separador, &textoCorto, &textoAmplio, &numero, &numeroIncrementable,
        &listado,  &listadoBD, &opcionSiNo, &fecha,       &imagen, &buscarBD,
        &calculado};
    QHash<QString, const DescriptorCampo *> porCodigo;

    Tabla()
    {
        for (int i = 0; i < todos.size(); ++i) {
            // Q_ASSERT is active only in debug builds, so an order mistake shows itself there and
            // not in a release build.
            Q_ASSERT(int(todos.at(i)->tipo()) == i);
            // Codes have to be unique: a second insert with the same key replaces the first, and
            // that kind could no longer be found by its code.
            porCodigo.insert(todos.at(i)->codigo(), todos.at(i));
        }
    }
};

// Built at the first call and kept until the program ends, so the pointers handed out stay valid.
// A descriptor's constructor must not create an ObjetoCampo from a code or a kind: that would call
// tabla() again while it is still being built. For this reason the starting row is assembled in
// inicial(), on request.
const Tabla &tabla()
{
    static const Tabla t;
    return t;
}

} // namespace

const QVector<const DescriptorCampo *> &descriptoresCampo()
{
    return tabla().todos;
}

// Needs a real TipoCampo value, as its number goes straight in as the index.
const DescriptorCampo &descriptorCampo(TipoCampo tipo)
{
    return *tabla().todos.at(int(tipo));
}

// An unknown code gives a null pointer, the default of QHash::value(). The match is exact, letter
// case included.
const DescriptorCampo *descriptorCampo(const QString &codigo)
{
    return tabla().porCodigo.value(codigo);
}

bool esTipoCampo(const QString &codigo)
{
    return descriptorCampo(codigo) != nullptr;
}

std::optional<TipoCampo> leerTipoCampo(const QString &codigo)
{
    if (const DescriptorCampo *d = descriptorCampo(codigo))
        return d->tipo();
    return std::nullopt;
}

// The code is taken from the table, so text and kind agree from the start.
ObjetoCampo::ObjetoCampo(TipoCampo tipo) : m_codigo(descriptorCampo(tipo).codigo()), m_tipo(tipo) {}

// Looked up on each call through the kind; nothing is stored in the object but the text and the
// kind.
const DescriptorCampo *ObjetoCampo::descriptor() const
{
    return m_tipo ? &descriptorCampo(*m_tipo) : nullptr;
}

// An unknown code still gives a usable row: its text is kept as written, in an 8 by 1 box,
// required and available. Its missing descriptor is what later makes the table's creation refuse
// it.
CampoRegistro campoInicial(const QString &codigo)
{
    if (const DescriptorCampo *d = descriptorCampo(codigo))
        return d->inicial();
    CampoRegistro r;
    r.Objeto = codigo;
    r.TAncho = 8;
    r.TAlto = 1;
    r.Requerido = true;
    r.Activo = true;
    return r;
}

// These texts are stored in the rows and compared whole, so dropping one makes fields that already
// use it be refused when their table is created.
const QStringList &tamanosTexto()
{
    static const QStringList t = {"5", "10", "20", "30", "50", "100", "200", "250"};
    return t;
}

const QStringList &tamanosNumero()
{
    // The space before the closing bracket in "Entero" is part of the stored text. Tidying it
    // would make existing rows fail the exact comparison.
    static const QStringList t = {"Byte (0 a 255)", "Entero (-32.768 a 32.767 )",
                                  "Largo (-2.147.483.648 a 2.147.483.647)"};
    return t;
}

// Looks at the first three letters only, with their case: "Entero" in any wording gives Entero,
// while "entero" or an empty text gives Ninguno. Callers that need an offered size must check the
// list as well.
TamanoNumero tamanoNumero(const QString &tamano)
{
    const QString inicio = tamano.left(3);
    if (inicio == "Byt")
        return TamanoNumero::Byte;
    if (inicio == "Ent")
        return TamanoNumero::Entero;
    if (inicio == "Lar")
        return TamanoNumero::Largo;
    return TamanoNumero::Ninguno;
}

} // namespace structures
