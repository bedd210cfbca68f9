/*
 * Keeps one owned report per code in a process-wide map. A miss in instancia builds the report and
 * stores it, whereas instanciaCargada just looks. Erasing an entry destroys its report, so a
 * pointer obtained before descargar must not be used after it.
 */
#include "engine/Instancias.h"

#include "engine/Disenos.h"

#include <map>
#include <memory>

namespace engine
{

namespace
{
std::map<int, std::unique_ptr<Informe>> &registro()
{
    static std::map<int, std::unique_ptr<Informe>> r;
    return r;
}
} // namespace

Informe *instancia(int codigo)
{
    auto &r = registro();
    auto it = r.find(codigo);
    if (it != r.end())
        return it->second.get();
    std::unique_ptr<Informe> nuevo = crearInforme(codigo);
    if (!nuevo)
        return nullptr;
    Informe *p = nuevo.get();
    r.emplace(codigo, std::move(nuevo));
    return p;
}

Informe *instanciaCargada(int codigo)
{
    auto &r = registro();
    auto it = r.find(codigo);
    return it == r.end() ? nullptr : it->second.get();
}

void descargar(int codigo)
{
    registro().erase(codigo);
}

} // namespace engine
