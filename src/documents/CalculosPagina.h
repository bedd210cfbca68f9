#pragma once

#include "core/EvaluadorCalculo.h"

#include <QList>

namespace documents
{

class PaginaCampos;

// The calculated fields of a page: each formula evaluated after the
// calculated fields it reads.
class CalculosPagina
{
public:
    explicit CalculosPagina(PaginaCampos &pagina) : m_pagina(pagina) {}

    // Recalculates field inIndice after the calculated fields it reads, each
    // in dependency order; a cycle of references shows "ERR" in each of its
    // fields.
    void subDocumentoOBJ_Calcular(int inIndice);
    // Every calculated field, in dependency order (page order otherwise).
    void proCalcularTodos();

private:
    core::EvaluadorCalculo::Valor valorReferencia(int indice) const;
    // `desdeBoton`: one "=" pressed, which reports a cycle in a message box;
    // otherwise a cycle is logged.
    void calcularEnOrden(const QList<int> &objetivos, bool desdeBoton);
    void calcularUno(int indice);
    void marcarErrorCalculo(int indice);

    PaginaCampos &m_pagina;
};

} // namespace documents
