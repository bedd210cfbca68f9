/*
 * Hooks the field-design page into the structures library: instalar registers a factory that
 * builds a new page for the host it is given.
 */
#include "designer/Instalar.h"

#include "core/Servicios.h"
#include "designer/PaginaDisenoCampos.h"

namespace designer
{

namespace
{

class FabricaPaginaCampos : public structures::FabricaPaginaDiseno
{
public:
    structures::PaginaDiseno *crearPagina(structures::AnfitrionDiseno &anfitrion,
                                          QWidget *padre) override
    {
        return new PaginaDisenoCampos(anfitrion, padre);
    }
};

} // namespace

void instalar()
{
    // Static, so the registered pointer outlives this call.
    static FabricaPaginaCampos fabrica;
    core::anotarRegistro(structures::registrar(&fabrica), "FabricaPaginaDiseno");
}

} // namespace designer
