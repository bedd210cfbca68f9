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

DescriptorCampo::DescriptorCampo(TipoCampo tipo, const char *codigo, const char *titulo,
                                 ColumnaDatos columna, std::optional<Arreglo> arreglo,
                                 FormaValor forma, Inicial inicial)
    : m_tipo(tipo), m_codigo(QString::fromLatin1(codigo)), m_titulo(QString::fromUtf8(titulo)),
      m_columna(columna), m_arreglo(arreglo), m_forma(forma), m_inicial(std::move(inicial))
{
}

const QStringList *DescriptorCampo::tamanos() const
{
    if (m_columna == ColumnaDatos::TextoTamano)
        return &tamanosTexto();
    if (m_columna == ColumnaDatos::NumeroTamano)
        return &tamanosNumero();
    return nullptr;
}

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

bool DescriptorCampo::novedad(const RevisionCampo &, bool) const
{
    return false;
}

QString DescriptorCampo::valorPagina(const ControlCampo &) const
{
    return QString();
}

bool DescriptorCampo::lineaPlantilla(const ControlCampo &, QString *) const
{
    return false;
}

ValorPuesto DescriptorCampo::valorPuesto(const QString &, const QString &,
                                         const LectorFecha &) const
{
    return {};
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
    ValorPuesto valorPuesto(const QString &valor, const QString &,
                            const LectorFecha &) const override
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
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = campo.valorTag;
        return true;
    }
    ValorPuesto valorPuesto(const QString &valor, const QString &formato,
                            const LectorFecha &) const override
    {
        ValorPuesto r;
        r.pone = true;
        r.tag = valor;
        bool ok = false;
        const double n = core::leerNumero(valor, &ok);
        r.texto = !ok ? valor : core::textoValorCampo(n, formato, forma() == FormaValor::Numero);
        if (!ok)
            r.ilegible = QStringLiteral("un número");
        return r;
    }
};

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
                            const LectorFecha &leerFecha) const override
    {
        ValorPuesto r = DescriptorTexto::valorPuesto(valor, formato, leerFecha);
        r.texto = data::Texto::decodificarSaltos(valor);
        return r;
    }
};

class DescriptorNumero : public DescriptorConNumero
{
public:
    DescriptorNumero()
        : DescriptorConNumero(TipoCampo::Numero, "NUMER", "Número", ColumnaDatos::NumeroTamano,
                              Arreglo::NUM, FormaValor::Numero, {4, 1, {}, "Byte (0 a 255)", "0"})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirNumero(false); }
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        return !c.numeroValido(false) || (requerido && !c.conNumero());
    }
};

class DescriptorNumeroIncrementable : public DescriptorConNumero
{
public:
    DescriptorNumeroIncrementable()
        : DescriptorConNumero(TipoCampo::NumeroIncrementable, "NUMIN", "Número incrementable",
                              ColumnaDatos::NumeroTamano, Arreglo::NUM, FormaValor::Numero,
                              {5, 1, {}, "Byte (0 a 255)", "0", "INC:1;MIN:0;MAX:255"})
    {
    }
    bool construir(ConstructorCampo &c) const override { return c.construirNumero(true); }
    QVector<Arreglo> botones() const override { return {Arreglo::NUMdw, Arreglo::NUMup}; }
    bool novedad(const RevisionCampo &c, bool requerido) const override
    {
        return !c.numeroValido(true) || (requerido && !c.conNumero());
    }
    AyudaConfiguracion ayuda() const override { return ayudaNumeroIncrementable(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaNumeroIncrementable(); }
};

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
    QString valorPagina(const ControlCampo &campo) const override { return campo.valorTag; }
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = campo.valorTag == "SI" ? QStringLiteral("SI") : QString();
        return true;
    }
    ValorPuesto valorPuesto(const QString &valor, const QString &,
                            const LectorFecha &) const override
    {
        ValorPuesto r;
        r.pone = true;
        r.tag = valor == "1" || valor == "SI" ? QStringLiteral("SI") : QString();
        return r;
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
    bool lineaPlantilla(const ControlCampo &campo, QString *linea) const override
    {
        *linea = campo.valorTexto;
        return true;
    }
    ValorPuesto valorPuesto(const QString &valor, const QString &formato,
                            const LectorFecha &leerFecha) const override
    {
        ValorPuesto r;
        r.pone = true;
        // A text that reads as no date goes in as it is: nothing typed is dropped.
        const QDate fecha =
            leerFecha ? leerFecha(valor, formato) : leerFechaPlantilla(valor, formato);
        // The time a pattern such as "dd/MM/yyyy hh:mm" writes stays with the
        // date, shown and kept; the store takes the date.
        const QDateTime momento = leerMomentoPlantilla(valor, formato);
        const bool conHora =
            fecha.isValid() && momento.date() == fecha && momento.time() != QTime(0, 0);
        if (conHora) {
            r.tag = momento;
            r.texto = core::Format(momento, formato);
        } else if (fecha.isValid()) {
            r.tag = fecha;
            r.texto = formato.isEmpty() ? core::Regional::textoFecha(fecha)
                                        : core::Format(fecha, formato);
        } else {
            r.texto = valor;
            if (!valor.trimmed().isEmpty())
                r.ilegible = QStringLiteral("una fecha");
        }
        return r;
    }
};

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
        return requerido && (c.vacio() || !c.hallado());
    }
    AyudaConfiguracion ayuda() const override { return ayudaBuscarBD(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaBuscarBD(); }
};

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
    bool novedad(const RevisionCampo &c, bool) const override { return !c.calculoValido(); }
    AyudaConfiguracion ayuda() const override { return ayudaCalculado(); }
    const PruebaConfiguracion *prueba() const override { return &pruebaCalculado(); }
    // A template keeps no result: the formula computes it again.
    QString valorPagina(const ControlCampo &) const override { return QStringLiteral("0"); }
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

    QVector<const DescriptorCampo *> todos{
        &titulo,   &separador, &textoCorto, &textoAmplio, &numero, &numeroIncrementable,
        &listado,  &listadoBD, &opcionSiNo, &fecha,       &imagen, &buscarBD,
        &calculado};
    QHash<QString, const DescriptorCampo *> porCodigo;

    Tabla()
    {
        for (int i = 0; i < todos.size(); ++i) {
            Q_ASSERT(int(todos.at(i)->tipo()) == i);
            porCodigo.insert(todos.at(i)->codigo(), todos.at(i));
        }
    }
};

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

const DescriptorCampo &descriptorCampo(TipoCampo tipo)
{
    return *tabla().todos.at(int(tipo));
}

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

ObjetoCampo::ObjetoCampo(TipoCampo tipo) : QString(descriptorCampo(tipo).codigo()), m_tipo(tipo) {}

const DescriptorCampo *ObjetoCampo::descriptor() const
{
    return m_tipo ? &descriptorCampo(*m_tipo) : nullptr;
}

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

const QStringList &tamanosTexto()
{
    static const QStringList t = {"5", "10", "20", "30", "50", "100", "200", "250"};
    return t;
}

const QStringList &tamanosNumero()
{
    static const QStringList t = {"Byte (0 a 255)", "Entero (-32.768 a 32.767 )",
                                  "Largo (-2.147.483.648 a 2.147.483.647)"};
    return t;
}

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
