/*
 * Sets up the editor's services and registrations for the rest of the program.
 */
#include "editor/Instalar.h"

#include "editor/APLwDocumentosGuardar.h"
#include "editor/APLwDocumentosPendientes.h"
#include "editor/EditoresAbiertos.h"
#include "editor/RecuperacionEditor.h"

namespace editor
{

void instalar()
{
    // Static because the service is installed by address and must outlive this call.
    static EditoresAbiertos editores;
    core::instalarServicio(&editores);
    core::instalarServicio(&RecuperacionEditor::instancia());
    APLwDocumentosGuardar::registrar();
    DocumentosPendientes::registrar();
}

} // namespace editor
