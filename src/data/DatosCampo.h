#pragma once

#include <QString>

namespace data
{

// What a field row of EstructuraDocumentosD keeps in `Datos`, and what a list
// or search field's configuration says: the structures window writes them,
// the record-entry page reads them, and a schema step may rewrite them.
namespace DatosCampo
{

// Stored field data `Datos`: "ZUV5¶<default>¶<configuration>".
inline const QString kMarcaDatos = QStringLiteral("ZUV5");
inline const QString kSeparador = QStringLiteral("¶");

struct DatosLeidos {
    enum class Forma {
        Antigua,    // empty, or the first part is not the marker: an old row's data
        Actual,     // the marker and at least two parts after it
        Incompleta, // the marker with fewer parts: the row cannot be read
    };
    Forma forma = Forma::Antigua;
    QString predeterminado;
    QString configuracion;
    int inicioConfiguracion = -1; // where the configuration starts in `Datos`; Actual only
};

// Splits at every "¶"; the marker counts only as "ZUV5" exactly, parts after
// the third are ignored.
DatosLeidos leerDatos(const QString &datos);
QString escribirDatos(const QString &predeterminado, const QString &configuracion);

// A list or search field's store selector names the main store when it reads
// "ZUV DATOS", blanks around it and letter case aside; anything else is the
// reference store. The configuration test and the field controls share it, so
// a configuration that passes the test runs where the field runs it.
bool almacenPrincipal(const QString &selector);

// A list or search configuration: "<query>;<selector>[;ignored...]".
struct ConfiguracionLista {
    QString consulta; // as written: back-quotes and the marker untouched
    bool tieneSelector = false;
    bool principal = false;
};
ConfiguracionLista leerConfiguracionLista(const QString &configuracion);

} // namespace DatosCampo
} // namespace data
