/*
 * Hands the structures module a factory that builds its basic design page for whatever host and
 * parent widget it is given.
 */
#include "designer/Suplentes.h"

#include "structures/PaginaDisenoBasica.h"

namespace designer
{

namespace
{

class FabricaPaginaBasica : public structures::FabricaPaginaDiseno
{
public:
    structures::PaginaDiseno *crearPagina(structures::AnfitrionDiseno &anfitrion,
                                          QWidget *padre) override
    {
        return new structures::PaginaDisenoBasica(anfitrion, padre);
    }
};

} // namespace

void registrarSuplentes()
{
    // Static, so the address passed to registrar stays valid after this function returns.
    static FabricaPaginaBasica fabrica;
    structures::registrar(&fabrica);
}

} // namespace designer
