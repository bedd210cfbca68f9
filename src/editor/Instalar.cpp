#include "editor/Instalar.h"

#include "editor/APLwDocumentosGuardar.h"
#include "editor/EditoresAbiertos.h"
#include "editor/Suplentes.h"

namespace editor
{

void instalar()
{
    static EditoresAbiertos editores;
    core::registrar(&editores);
    APLwDocumentosGuardar::registrar();
    registrarSuplentes();
}

} // namespace editor
