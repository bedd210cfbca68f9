// The page's rows seen as field objects, read once from their title's tag.
#include "documents/PaginaCampos.h"

#include <QFrame>
#include <QLabel>

namespace documents
{

using namespace arreglo;
using namespace aspecto;
using namespace controles;

void PaginaCampos::elegirValor(int indice, const QVariant &valor)
{
    if (const CampoPagina *c = campoLeido(indice))
        c->adaptador().elegir(*c, valor);
}

// Row 0, the date stamp, is searched too. With repeated names the first that indices(TTL) gives
// wins; -1 means none.
int PaginaCampos::indiceCampo(const QString &nombre) const
{
    for (int i : indices(TTL))
        if (campoLeido(i)->nombre() == nombre)
            return i;
    return -1;
}

const structures::DescriptorCampo *PaginaCampos::descriptorCampo(int indice) const
{
    const CampoPagina *c = campoLeido(indice);
    return c ? c->descriptor : nullptr;
}

const CampoPagina *PaginaCampos::campoLeido(int indice) const
{
    auto *titulo = static_cast<QLabel *>(control(TTL, indice));
    if (!titulo)
        return nullptr;
    const QString texto = tag(titulo).toString();
    CampoLeido &leido = m_campos[indice];
    // The cached row stands while its title's tag is unchanged. A control loaded later does not by
    // itself refresh it, so a loader loads its box and buttons before it puts a value.
    if (leido.vigente && leido.tag == texto)
        return &leido.campo;
    CampoPagina &c = leido.campo;
    // Emptied first, since the buttons are appended: a row read again would otherwise keep those
    // of its former kind.
    c = CampoPagina();
    c.indice = indice;
    c.titulo = structures::TituloCampo::leer(texto);
    c.descriptor = c.titulo.descriptor();
    c.etiqueta = titulo;
    c.marco = static_cast<QFrame *>(control(MCO, indice));
    if (c.descriptor && c.descriptor->arregloValor())
        c.valor = control(*c.descriptor->arregloValor(), indice);
    // A button not loaded still takes its place as nullptr, so positions keep matching the kind's
    // order.
    if (c.descriptor)
        for (const Arreglo boton : c.descriptor->botones())
            c.botones << control(boton, indice);
    leido.tag = texto;
    leido.vigente = true;
    return &c;
}

std::optional<CampoPagina> PaginaCampos::campo(int indice) const
{
    const CampoPagina *c = campoLeido(indice);
    return c ? std::optional<CampoPagina>(*c) : std::nullopt;
}

QVector<CampoPagina> PaginaCampos::campos() const
{
    QVector<CampoPagina> r;
    // Row 0 is the page's date stamp, left out here.
    for (int i : indices(TTL))
        if (i > 0)
            r << *campoLeido(i);
    return r;
}

} // namespace documents
