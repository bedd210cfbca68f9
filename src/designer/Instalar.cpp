#include "designer/Instalar.h"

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
    static FabricaPaginaCampos fabrica;
    structures::registrar(&fabrica);
}

} // namespace designer
