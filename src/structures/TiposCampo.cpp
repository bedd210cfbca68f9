#include "structures/TiposCampo.h"

#include <QStringList>

namespace structures
{

const QVector<TipoCampo> &tiposCampo()
{
    static const QVector<TipoCampo> tipos = {
        {"TTULO", "Título", ColumnaDatos::Ninguna},
        {"TTSEP", "Título con separador", ColumnaDatos::Ninguna},
        {"TXTCT", "Texto corto", ColumnaDatos::TextoTamano},
        {"TXTAM", "Texto amplio", ColumnaDatos::TextoLargo},
        {"NUMER", "Número", ColumnaDatos::NumeroTamano},
        {"NUMIN", "Número incrementable", ColumnaDatos::NumeroTamano},
        {"LSTDO", "Listado", ColumnaDatos::Texto255},
        {"LSTBD", "Listado de BD", ColumnaDatos::Texto255},
        {"OSINO", "Opción Si/No", ColumnaDatos::Bit},
        {"FECHA", "Fecha", ColumnaDatos::FechaHora},
        {"IMGEN", "Imagen", ColumnaDatos::Texto255},
        {"BUSBD", "Buscar en BD", ColumnaDatos::Texto255},
        {"CPOCA", "Campo calculado", ColumnaDatos::Texto50},
    };
    return tipos;
}

const TipoCampo *tipoCampo(const QString &codigo)
{
    for (const TipoCampo &t : tiposCampo())
        if (t.codigo == codigo)
            return &t;
    return nullptr;
}

bool esTipoCampo(const QString &codigo)
{
    return tipoCampo(codigo) != nullptr;
}

namespace
{

struct Inicial {
    const char *codigo;
    float ancho;
    float alto;
    const char *formato;
    const char *tamano;
    const char *predet;
    const QString *config;
};

} // namespace

CampoRegistro campoInicial(const QString &codigo)
{
    static const QString ninguna;
    static const QString escalones = QStringLiteral("INC:1;MIN:0;MAX:255");
    static const QString items = QString::fromUtf8("Ítem 1;Ítem 2;Ítem 3;Más...");
    static const Inicial tabla[] = {
        {"TTULO", 8, 0, "", "", "", &ninguna},
        {"TTSEP", 8, 3, "", "", "", &ninguna},
        {"TXTCT", 8, 1, "", "50", "", &ninguna},
        {"TXTAM", 8, 3, "", "", "", &ninguna},
        {"NUMER", 4, 1, "", "Byte (0 a 255)", "0", &ninguna},
        {"NUMIN", 5, 1, "", "Byte (0 a 255)", "0", &escalones},
        {"LSTDO", 8, 1, "", "", "", &items},
        {"LSTBD", 8, 1, "", "", "", &kConfiguracionInicialListaBD},
        {"OSINO", 3, 1, "", "", "", &ninguna},
        {"FECHA", 6.5f, 1, "dd/MM/yyyy", "", "", &ninguna},
        {"IMGEN", 8, 5, "", "", "", &ninguna},
        {"BUSBD", 8, 1, "", "", "", &kConfiguracionInicialBuscarBD},
        {"CPOCA", 4, 1, "", "", "0", &ninguna},
    };
    CampoRegistro r;
    r.Objeto = codigo;
    r.TAncho = 8;
    r.TAlto = 1;
    r.Requerido = true;
    r.Activo = true;
    for (const Inicial &i : tabla) {
        if (codigo != QLatin1String(i.codigo))
            continue;
        r.TAncho = i.ancho;
        r.TAlto = i.alto;
        r.Formato = QString::fromUtf8(i.formato);
        r.Tamano = QString::fromUtf8(i.tamano);
        r.DatosPREDET = QString::fromUtf8(i.predet);
        r.DatosCONFIG = *i.config;
    }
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
