#include "editor/Instalar.h"

#include "editor/Suplentes.h"

namespace editor
{

void instalar()
{
    registrarSuplentes();
}

} // namespace editor
