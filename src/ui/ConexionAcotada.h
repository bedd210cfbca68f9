#pragma once

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace ui
{

// A connection that ends with its holder. A window that connects to qApp (or to a sender that
// outlives its members) keeps it as a member: the members of a widget die before QWidget's own
// destructor deletes the children, and deleting them moves the focus and sends signals that
// would otherwise still reach slots reading those members.
class ConexionAcotada
{
public:
    ConexionAcotada() = default;
    explicit ConexionAcotada(QMetaObject::Connection conexion) : m_conexion(std::move(conexion)) {}
    ConexionAcotada(const ConexionAcotada &) = delete;
    ConexionAcotada &operator=(const ConexionAcotada &) = delete;
    ConexionAcotada &operator=(QMetaObject::Connection conexion)
    {
        QObject::disconnect(m_conexion);
        m_conexion = std::move(conexion);
        return *this;
    }
    ~ConexionAcotada() { QObject::disconnect(m_conexion); }

private:
    QMetaObject::Connection m_conexion;
};

} // namespace ui
