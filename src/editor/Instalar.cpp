#include "editor/Instalar.h"

namespace editor
{

void instalar() {}

} // namespace editor
