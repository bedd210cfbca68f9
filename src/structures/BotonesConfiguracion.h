#pragma once

#include "structures/PruebasConfiguracion.h"

#include <QString>

class QWidget;

namespace structures
{

class ModeloCampos;
class PaginaDiseno;

// The selected field as "Validar" and "Aplicar" see it: its grid row, its
// control index, the field-name box's text and where prompts and errors go.
struct CampoConfigurado {
    ModeloCampos &campos;
    PaginaDiseno &pagina;
    int fila = 0;
    int indice = 0;
    QString nombre;
    PreguntaBusqueda preguntar;
    QWidget *ventana = nullptr;
};

// "Validar" and "Aplicar" of one configurable field kind; its descriptor
// names its own (DescriptorCampo::prueba()).
class PruebaConfiguracion
{
public:
    virtual ~PruebaConfiguracion() = default;
    // The message "Validar" shows; "" when it shows none.
    virtual QString mensaje(const CampoConfigurado &campo, const QString &c) const = 0;
    // The check and, when it passes, the configuration written to the grid
    // and the page; false with the refusal's message otherwise.
    virtual bool aplicar(const CampoConfigurado &campo, const QString &c,
                         QString *rechazo) const = 0;
};

const PruebaConfiguracion &pruebaNumeroIncrementable();
const PruebaConfiguracion &pruebaListado();
const PruebaConfiguracion &pruebaFecha();
const PruebaConfiguracion &pruebaListadoBD();
const PruebaConfiguracion &pruebaBuscarBD();
const PruebaConfiguracion &pruebaCalculado();

// The message "Validar" shows for configuration `c` (trimmed) of the
// field's kind; "" when it shows none (a query that failed while running
// showed the error window already).
QString mensajeValidar(const CampoConfigurado &campo, const QString &c);

// Runs the check and, when it passes, writes the configuration to the grid
// and the page. False with the refusal's message otherwise ("" when the
// error window already told it).
bool aplicarConfiguracion(const CampoConfigurado &campo, const QString &c, QString *rechazo);

} // namespace structures
