/*
 * Switches on the reading of large pictures; the build stops if the decode limit and the undo
 * budget differ.
 */
#include "images/Instalar.h"

#include "core/LecturaImagen.h"
#include "images/ModeloLienzo.h"

namespace images
{

static_assert(qint64(core::kLimiteDecodificadaMb) << 20 == ModeloLienzo::kPresupuestoDeshacer,
              "the decode limit follows the image editor's undo budget");

void instalar()
{
    core::permitirImagenesGrandes();
}

} // namespace images
