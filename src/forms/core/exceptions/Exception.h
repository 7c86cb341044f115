#pragma once

#include <exception>
#include <string>
#include <utility>

// The base of every error the component library raises. The message is UTF-8.
class Exception : public std::exception
{
  public:
    explicit Exception(std::string Message) : m_message(std::move(Message)) {}

    const std::string& Message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

  private:
    std::string m_message;
};
