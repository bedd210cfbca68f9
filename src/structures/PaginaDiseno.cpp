/*
 * Holds the program's one design-page factory as a bare pointer that is never deleted here;
 * registrar fills it once, fabricaPaginaDiseno hands it out and SustitucionFabricaPagina swaps it
 * for a scope.
 */
#include "structures/PaginaDiseno.h"

namespace structures
{

namespace
{

FabricaPaginaDiseno *&fabricaRegistrada()
{
    static FabricaPaginaDiseno *f = nullptr;
    return f;
}

} // namespace

bool registrar(FabricaPaginaDiseno *fabrica)
{
    if (!fabrica || fabricaRegistrada())
        return false;
    fabricaRegistrada() = fabrica;
    return true;
}

bool paginaDisenoRegistrada()
{
    return fabricaRegistrada() != nullptr;
}

FabricaPaginaDiseno &fabricaPaginaDiseno()
{
    FabricaPaginaDiseno *f = fabricaRegistrada();
    if (!f)
        qFatal("Clinara: falta la implementación de FabricaPaginaDiseno; el programa no se "
               "instaló completo.");
    return *f;
}

// Bypasses registrar's refusal, null included; nested substitutions must end in reverse order to
// restore the right factory.
SustitucionFabricaPagina::SustitucionFabricaPagina(FabricaPaginaDiseno *sustituta)
    : m_original(fabricaRegistrada())
{
    fabricaRegistrada() = sustituta;
}

SustitucionFabricaPagina::~SustitucionFabricaPagina()
{
    fabricaRegistrada() = m_original;
}

} // namespace structures
