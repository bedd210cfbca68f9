#include "documents/CampoPagina.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "documents/EventosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasCampos.h"
#include "structures/TiposCampo.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace documents
{

namespace
{

using structures::FormaValor;

QVariant textoNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

// A value put in by the program is shown whole: the box's length limit is for
// typing (a formatted number may be longer than the digits its size allows).
// A value longer than any text field holds is not put in at all (the callers
// say so): cut, it would be lost without a word.
void ponerTexto(QWidget *valor, const QString &texto)
{
    if (auto *e = qobject_cast<QLineEdit *>(valor)) {
        if (texto.size() > structures::kLargoTextoMaximo)
            return;
        if (texto.size() > e->maxLength())
            e->setMaxLength(texto.size());
        e->setText(texto);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(valor)) {
        const QString lineas = QString(texto).replace("\r\n", "\n");
        if (lineas.size() <= structures::kLargoTextoMaximo)
            m->setPlainText(lineas);
    }
}

class SinValor : public AdaptadorValor
{
public:
    bool leer(const CampoPagina &, QVariant *) const override { return false; }
    void poner(const CampoPagina &, const ValorCampo &) const override {}
    void limpiar(const CampoPagina &) const override {}
    QString textoTag(const CampoPagina &) const override { return QString(); }
};

// The text of its box, one line or several; stored NULL when empty.
class ValorTexto : public AdaptadorValor
{
public:
    bool leer(const CampoPagina &c, QVariant *guardado) const override
    {
        *guardado = textoNulo(textoDe(c.valor));
        return true;
    }
    void poner(const CampoPagina &c, const ValorCampo &v) const override
    {
        ponerTexto(c.valor, v.texto);
    }
    void limpiar(const CampoPagina &c) const override
    {
        if (auto *e = qobject_cast<QLineEdit *>(c.valor))
            e->clear();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(c.valor))
            m->clear();
    }
    QString textoTag(const CampoPagina &) const override { return QString(); }

    static QString textoDe(const QWidget *valor)
    {
        if (const auto *e = qobject_cast<const QLineEdit *>(valor))
            return e->text();
        if (const auto *m = qobject_cast<const QPlainTextEdit *>(valor))
            return m->toPlainText();
        return QString();
    }
};

// A number held in the box's Tag, shown formatted; stored as the value or 0.
class ValorNumero : public AdaptadorValor
{
public:
    bool leer(const CampoPagina &c, QVariant *guardado) const override
    {
        double v = 0;
        if (!controles::valorNumero(c.valor, &v))
            *guardado = QVariant(qlonglong(0));
        else if (v == std::floor(v) && std::fabs(v) < 9.0e15)
            *guardado = QVariant(qlonglong(v));
        else
            *guardado = QVariant(v);
        return true;
    }
    void poner(const CampoPagina &c, const ValorCampo &v) const override
    {
        auto *e = qobject_cast<QLineEdit *>(c.valor);
        if (!e || v.texto.size() > structures::kLargoTextoMaximo)
            return;
        // Typing keeps the size's limit; the text put is shown whole.
        EventosCampos::mostrarNumero(e, v.texto);
        controles::fijarTag(e, numero(v.tag));
    }
    void limpiar(const CampoPagina &c) const override
    {
        if (auto *e = qobject_cast<QLineEdit *>(c.valor)) {
            controles::fijarTag(e, 0.0);
            e->setText("0");
        }
    }
    QString textoTag(const CampoPagina &c) const override
    {
        // Regional and plain, as the window's readers take it.
        const QVariant v = controles::tag(c.valor);
        return v.isValid() && !v.isNull() ? core::Format(v.toDouble()) : QString();
    }
    bool valorNumerico() const override { return true; }

private:
    // A number as the page holds it, or the text the program wrote of one (the
    // design grid's, a stored calculated result); none when it does not read.
    // A person's text comes read already (DescriptorCampo::valorPuesto).
    static QVariant numero(const QVariant &valor)
    {
        switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return valor.toDouble();
        default:
            break;
        }
        bool ok = false;
        const double n = core::leerNumeroGuardado(valor.toString(), &ok);
        return ok ? QVariant(n) : QVariant();
    }
};

// The number a formula gave, stored as text the way the program writes a
// number ("1234,5", "-0,25"): a list fed by a query shows that text and a
// formula reads it as a person's, so "1.234" would come back as 1234.
// "0" when it failed.
class ValorCalculo : public ValorNumero
{
public:
    bool leer(const CampoPagina &c, QVariant *guardado) const override
    {
        double v = 0;
        if (!c.valor || c.valor->property(kPropiedadCalculoFallido).toBool() ||
            !controles::valorNumero(c.valor, &v))
            *guardado = QStringLiteral("0");
        else
            *guardado = core::Format(v);
        return true;
    }
};

// "SI" or "" in the picture's Tag; stored as a boolean.
class ValorSiNo : public AdaptadorValor
{
public:
    bool leer(const CampoPagina &c, QVariant *guardado) const override
    {
        *guardado = marcado(c);
        return true;
    }
    void poner(const CampoPagina &c, const ValorCampo &v) const override
    {
        // "SI" as templates give it, or the boolean the store keeps.
        const bool si =
            v.tag.typeId() == QMetaType::Bool ? v.tag.toBool() : v.tag.toString() == "SI";
        if (auto *l = qobject_cast<QLabel *>(c.valor))
            imagenSiNo(l, "ico24x24", si);
    }
    void limpiar(const CampoPagina &c) const override
    {
        if (auto *l = qobject_cast<QLabel *>(c.valor))
            imagenSiNo(l, "ico24x24", false); // the picture size of the build
    }
    QString textoTag(const CampoPagina &c) const override
    {
        return marcado(c) ? QStringLiteral("SI") : QString();
    }

private:
    static bool marcado(const CampoPagina &c) { return controles::tag(c.valor).toString() == "SI"; }
};

// A date held in the box's Tag, with the time of day it was given; stored
// as the date (and time) or NULL.
class ValorFecha : public AdaptadorValor
{
public:
    bool leer(const CampoPagina &c, QVariant *guardado) const override
    {
        const QVariant tag = controles::tag(c.valor);
        if (tag.userType() == QMetaType::QDateTime && tag.toDateTime().isValid()) {
            *guardado = tag;
            return true;
        }
        const QDate f = tag.toDate();
        *guardado = f.isValid() ? QVariant(f) : QVariant(QMetaType::fromType<QDate>());
        return true;
    }
    void poner(const CampoPagina &c, const ValorCampo &v) const override
    {
        if (!c.valor)
            return;
        ponerTexto(c.valor, v.texto);
        c.valor->setProperty(kLinea, v.linea.isEmpty() ? QVariant() : QVariant(v.linea));
        c.valor->setProperty(kLineaMostrada, v.linea.isEmpty() ? QVariant() : QVariant(v.texto));
        // A date (with the time a template may give it) is kept as it is; the
        // design grid gives its text.
        QVariant tag = v.tag;
        if (tag.userType() == QMetaType::QString) {
            const QDate f = core::Regional::leerFecha(tag.toString());
            tag = f.isValid() ? QVariant(f) : QVariant(QDate());
        }
        controles::fijarTag(c.valor, tag);
    }
    void limpiar(const CampoPagina &c) const override
    {
        // The value goes with its text, so nothing stores the old date.
        if (auto *e = qobject_cast<QLineEdit *>(c.valor)) {
            controles::fijarTag(e, QDate());
            e->setProperty(kLinea, QVariant());
            e->clear();
        }
    }
    QString lineaPuesta(const CampoPagina &c) const override
    {
        const auto *e = qobject_cast<const QLineEdit *>(c.valor);
        if (!e || !e->property(kLinea).isValid() ||
            e->text() != e->property(kLineaMostrada).toString())
            return QString();
        return e->property(kLinea).toString();
    }

private:
    static constexpr const char *kLinea = "LineaPuesta";
    static constexpr const char *kLineaMostrada = "LineaMostrada";
    // The date held, not the text shown: a format being typed shows the date
    // in a form no reader takes back.
    QString textoTag(const CampoPagina &c) const override
    {
        const QVariant tag = controles::tag(c.valor);
        const QDate fecha =
            tag.userType() == QMetaType::QDate || tag.userType() == QMetaType::QDateTime
                ? tag.toDate()
                : core::Regional::leerFecha(tag.toString());
        return fecha.isValid() ? core::Regional::textoFecha(fecha) : QString();
    }
};

// A picture, stored apart from the data table.
class ValorImagen : public SinValor
{
public:
    void limpiar(const CampoPagina &c) const override
    {
        if (auto *l = qobject_cast<QLabel *>(c.valor)) {
            l->setPixmap(QPixmap());
            controles::fijarTag(l, QString());
        }
    }
    QString textoTag(const CampoPagina &c) const override
    {
        return controles::tag(c.valor).toString();
    }
};

} // namespace

qsizetype largoPuesto(const QString &texto)
{
    return texto.size() - texto.count(QLatin1String("\r\n"));
}

QString textoValorDeMas(const QString &campo, qsizetype largo)
{
    return QString("El valor del campo \"%1\" tiene %2 caracteres y un campo de texto admite "
                   "hasta %3: no se puso y el campo conserva lo que tenía.")
        .arg(data::Texto::recortado(campo, data::Texto::kCitaNombre))
        .arg(largo)
        .arg(structures::kLargoTextoMaximo);
}

QString textoPrescripcionDeMas(const QString &nombre, qsizetype largo)
{
    return QString("El texto de la prescripción \"%1\" tiene %2 caracteres y una prescripción "
                   "admite hasta %3: no se puso.")
        .arg(data::Texto::recortado(nombre, data::Texto::kCitaNombre))
        .arg(largo)
        .arg(structures::kLargoTextoMaximo);
}

void AdaptadorValor::elegir(const CampoPagina &campo, const QVariant &valor) const
{
    poner(campo, {texto(campo, valor), valor, {}});
}

QString AdaptadorValor::texto(const CampoPagina &campo, const QVariant &valor)
{
    return campo.descriptor ? campo.descriptor->textoValor(valor, campo.formato())
                            : valor.toString();
}

const AdaptadorValor &adaptadorValor(FormaValor forma)
{
    static const SinValor ninguna;
    static const ValorTexto texto;
    static const ValorNumero numero;
    static const ValorCalculo calculo;
    static const ValorSiNo siNo;
    static const ValorFecha fecha;
    static const ValorImagen imagen;
    switch (forma) {
    case FormaValor::Texto:
        return texto;
    case FormaValor::Numero:
        return numero;
    case FormaValor::Calculo:
        return calculo;
    case FormaValor::SiNo:
        return siNo;
    case FormaValor::Fecha:
        return fecha;
    case FormaValor::Imagen:
        return imagen;
    case FormaValor::Ninguna:
        break;
    }
    return ninguna;
}

const AdaptadorValor &CampoPagina::adaptador() const
{
    return adaptadorValor(descriptor ? descriptor->forma() : FormaValor::Ninguna);
}

QString CampoPagina::formato() const
{
    return controles::tag(marco).toString();
}

} // namespace documents
