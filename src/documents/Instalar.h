#pragma once

namespace documents
{

// The ICD-10 lookup as the launcher's window code 17.
void instalar();

} // namespace documents
