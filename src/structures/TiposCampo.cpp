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
