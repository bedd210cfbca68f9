#include "images/Instalar.h"

#include "images/LecturaImagen.h"

namespace images
{

void instalar()
{
    permitirImagenesGrandes();
}

} // namespace images
